#pragma once
// "Area average": each cell of the box is the exact mean of the picture area it covers, pixels
// cut by its edges weighted by the part inside, averaged in linear light (sRGB decoded, averaged,
// encoded back) so that fine black-and-white detail turns the mid grey the eye sees. Pixels are read
// over white, as the point sampling reads them.

#include "convert/PixelView.h"
#include "types/CellBox.h"
#include "types/Surface.h"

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
    bool Covers(int row);

    std::vector<Span> columns_;
    std::vector<Span> rows_;
    std::vector<Linear> reduced_; // the current row, per box column
    std::vector<Linear> sums_;    // per box cell, row-major
    std::size_t lowestOpenRow_ = 0;
};
