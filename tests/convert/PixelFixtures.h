#pragma once
// Decoded pictures in memory for the core sampling tests: 32-bit ARGB rows from the top, with a few
// words of padding per row so that the stride matters.

#include "convert/PixelView.h"

#include <cstdint>
#include <functional>
#include <vector>

struct TestPicture {
    int width;
    int height;
    int strideWords;
    std::vector<std::uint32_t> words;

    TestPicture(int w, int h, const std::function<std::uint32_t(int, int)>& argb)
        : width(w), height(h), strideWords(w + 3), words(static_cast<std::size_t>(strideWords) * h) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                words[static_cast<std::size_t>(y * strideWords + x)] = argb(x, y);
            }
        }
    }
    PixelView View() const {
        return {width, height, static_cast<std::ptrdiff_t>(strideWords) * 4,
                reinterpret_cast<const std::uint8_t*>(words.data())};
    }
};

inline std::uint32_t Opaque(int r, int g, int b) {
    return 0xFF000000u | static_cast<std::uint32_t>(r << 16 | g << 8 | b);
}

// Every pixel different, so that a sample read from the wrong place shows.
inline std::uint32_t Varied(int x, int y) {
    return Opaque((x * 37 + y * 11) % 256, (x * 5 + y * 73) % 256, (x * y + 3 * x + 7) % 256);
}
