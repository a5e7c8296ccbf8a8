#pragma once
// A read-only view of decoded picture pixels (32-bit ARGB, rows from the top), so that sampling reads
// a large picture where it lies, without copying it.

#include "palette/ColorArithmetic.h"

#include <cassert>
#include <cstddef>
#include <cstdint>

struct PixelView {
    int width = 0;
    int height = 0;
    std::ptrdiff_t strideBytes = 0;
    const std::uint8_t* bits = nullptr;

    std::uint32_t Argb(int x, int y) const {
        assert(x >= 0 && x < width && y >= 0 && y < height);
        return reinterpret_cast<const std::uint32_t*>(bits + y * strideBytes)[x];
    }

    // The pixel as a packed colour, read over white: transparent is white.
    PackedColor Pixel(int x, int y) const { return OverWhite(Argb(x, y)); }

    // An ARGB pixel as a packed colour, read over white.
    static PackedColor OverWhite(std::uint32_t argb) {
        const int a = static_cast<int>(argb >> 24);
        auto over_white = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
        return PackColor(over_white(static_cast<int>((argb >> 16) & 0xFF)),
                         over_white(static_cast<int>((argb >> 8) & 0xFF)),
                         over_white(static_cast<int>(argb & 0xFF)));
    }
};
