#pragma once
// "Area average": each cell of the box is the exact mean of the picture area it covers, pixels
// cut by its edges weighted by the part inside, averaged in linear light (sRGB decoded, averaged,
// encoded back) so that fine black-and-white detail turns the mid grey the eye sees. Pixels are read
// over white, as the point sampling reads them.

#include "convert/PixelView.h"
#include "types/CellBox.h"
#include "types/Surface.h"

#include <cstddef>
#include <deque>
#include <vector>

// Fills every cell of `box`; the picture must have pixels.
void AreaAveragePicture(const PixelView& picture, CellBox& box);
void AreaAveragePicture(const PixelView& picture, Surface& box);

// The same sums taken one picture row at a time, top to bottom, so that no more than one row need
// be at hand: each row is added, with its weights, to the box rows it falls in, and dropped. The
// box it fills is AreaAveragePicture's, bit for bit.
class AreaSums {
public:
    AreaSums(int width, int height, BoxSize box);

    // The next row, `row`'s pixels at y = 0 of `pixels` (width wide); rows must come 0, 1, 2, ...
    void AddRow(const PixelView& pixels, int row);
    // The same from opaque pixels of `bytesPerPixel` bytes: 3 (red, green, blue) or 1 (grey).
    void AddOpaqueRow(const std::uint8_t* pixels, int bytesPerPixel, int row);
    // Every row added: fills `box`, of the size given.
    void Fill(CellBox& box) const;

    // From now on the rows come from the bottom up (a bottom-up file in its own order): height - 1,
    // height - 2, ..., 0. Each row is reduced as it comes and held until the top row of its box row
    // has come; the box row then takes its rows top to bottom, in the very additions of a top-down
    // feed, so the box is the same, bit for bit. False, and nothing changes, when the rows held at
    // once would pass kMostHeldBytes (a picture very much taller than its box).
    bool TakeRowsBottomUp();
    static constexpr std::size_t kMostHeldBytes = std::size_t{16} << 20;

    // The cell edges along one direction: the source pixels cell i covers, the two ends weighted by
    // the part inside.
    struct Span {
        int first = 0;
        int last = 0;
        double firstWeight = 1.0;
        double lastWeight = 1.0;
        double length = 0.0; // the cell's size in pixels
    };

private:
    struct Linear {
        double red = 0.0, green = 0.0, blue = 0.0;
    };
    template <typename Components> void ReduceRow(Components components);
    void AddReduced(int row);
    void AddToBoxRow(std::size_t boxRow, int row, const std::vector<Linear>& reduced);
    void HoldFromBelow(int row);
    bool Covers(int row);

    std::vector<Span> columns_;
    std::vector<Span> rows_;
    std::vector<Linear> reduced_; // the current row, per box column
    std::vector<Linear> sums_;    // per box cell, row-major
    std::size_t lowestOpenRow_ = 0;
    // Bottom up: box rows [0, openBoxRows_) still take rows; held_[i] is row heldFirstRow_ + i reduced.
    bool bottomUp_ = false;
    std::size_t openBoxRows_ = 0;
    std::deque<std::vector<Linear>> held_;
    int heldFirstRow_ = 0;
};
