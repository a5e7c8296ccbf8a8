#pragma once
// Which pixels a stretch reads, and how it averages them: four columns and four or more rows per
// box cell, so a picture of any size is reduced to a 32 x 32 box through a few hundred of its rows at
// most. A reader that can skip rows decodes only these.

#include "convert/PixelView.h"
#include "types/CellBox.h"
#include "types/Surface.h"

#include <array>
#include <vector>

class StretchSamplePlan {
public:
    StretchSamplePlan(int width, int height, BoxSize box = {});

    // The picture rows and columns that are read, each once, ascending.
    const std::vector<int>& Rows() const { return rows_; }
    const std::vector<int>& Columns() const { return columns_; }

    // The read pixels, row-major: sample (c, r) is the pixel at Columns()[c] of row Rows()[r].
    std::vector<PackedColor> Gather(const PixelView& picture) const;

    // Fills every cell of `box` (of the plan's size) with the floored average of each cell's samples,
    // given Rows().size() x Columns().size() of them laid out as Gather lays them.
    void Average(const std::vector<PackedColor>& samples, CellBox& box) const;
    void Average(const std::vector<PackedColor>& samples, Surface& box) const;

private:
    std::vector<int> rows_;
    std::vector<int> columns_;
    // Per box row (column), the indices into rows_ (columns_) of its samples, repeats kept.
    std::vector<std::vector<int>> cellRows_;
    std::vector<std::vector<int>> cellColumns_;
};
