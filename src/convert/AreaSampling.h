#pragma once
// "Area average": each cell of the box is the exact mean of the picture area it covers, pixels
// cut by its edges weighted by the part inside, averaged in linear light (sRGB decoded, averaged,
// encoded back) so that fine black-and-white detail turns the mid grey the eye sees. Pixels are read
// over white, as the point sampling reads them.

#include "convert/PixelView.h"
#include "types/CellBox.h"
#include "types/Surface.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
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

    // A row gathered in pieces (an interlaced picture's row comes over several passes): per box
    // column, the cell's two cut-end pixels over white and the exact sum, in the integer units of
    // linear light, of the pixels between them, which does not depend on the order they come in.
    struct CellRow {
        std::int64_t inner[3] = {0, 0, 0}; // red, green, blue
        std::uint8_t first[3] = {0, 0, 0};
        std::uint8_t last[3] = {0, 0, 0};
    };
    // Whether rows can be gathered so, bit for bit: the linear table is exact in integers and no
    // cell has so many inner pixels that their sum could lose a bit.
    bool GathersCellRows() const;
    // Puts `count` Argb32 pixels of one row, pixel k at column firstColumn + k * step (ascending),
    // into `cells` (one per box column).
    void GatherCellRow(std::span<CellRow> cells, int firstColumn, int step, const std::uint32_t* argb,
                       int count) const;
    // The next row, as AddRow, from every pixel of it gathered; only when GathersCellRows().
    void AddCellRow(std::span<const CellRow> cells, int row);
    int Columns() const { return static_cast<int>(columns_.size()); }

    // The cell edges along one direction: the source pixels cell i covers, the two ends weighted by
    // the part inside.
    struct Span {
        int first = 0;
        int last = 0;
        double firstWeight = 1.0;
        double lastWeight = 1.0;
        double length = 0.0; // the cell's size in pixels
    };

    // Sums of linear light.
    struct Linear {
        double red = 0.0, green = 0.0, blue = 0.0;
    };

private:
    template <typename Components> void ReduceRow(Components components);
    static Linear CellOfRow(const Span& span, Rgb first, const Linear& inner, Rgb last);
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
