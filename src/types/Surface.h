#pragma once
// A 32 x 32 drawing surface of packed colours, pixel (x, y) from the top-left corner.
// Cell (row r, column c) of a pattern is the pixel x = c - 1, y = r - 1.

#include "types/PackedColor.h"

#include <array>
#include <cassert>
#include <cstddef>

class Surface {
public:
    static constexpr int kSide = 32;

    PackedColor Pixel(int x, int y) const { return pixels_[Offset(x, y)]; }
    void SetPixel(int x, int y, PackedColor color) { pixels_[Offset(x, y)] = color; }
    void Fill(PackedColor color) { pixels_.fill(color); }
    bool operator==(const Surface&) const = default;

private:
    static std::size_t Offset(int x, int y) {
        assert(x >= 0 && x < kSide && y >= 0 && y < kSide);
        return static_cast<std::size_t>(y * kSide + x);
    }
    std::array<PackedColor, kSide * kSide> pixels_{};
};
