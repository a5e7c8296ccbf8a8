/*
 * Works out from the sizes alone which pixels a stretch reads, then collects them and averages
 * them for each box cell. Columns and rows are planned separately, and the samples are the
 * crossings of the two lists. Average finds its samples by position in that grid, so they must be
 * laid out as Gather does it, whoever read them.
 */
#include "convert/StretchSamplePlan.h"

#include "convert/Sampling.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// The pixel indices of each box row or column's sample positions, then the distinct ones sorted,
// with each cell's samples turned into indices into that list.
template <typename Positions>
void Plan(int extent, int count, Positions positions, std::vector<int>& distinct,
          std::vector<std::vector<int>>& cells) {
    cells.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        for (const float position : positions(extent, i, count)) {
            // Positions that fall in the same pixel stay as repeats, so that pixel counts more
            // than once in the cell's average.
            cells[static_cast<std::size_t>(i)].push_back(static_cast<int>(std::floor(position)));
        }
        distinct.insert(distinct.end(), cells[static_cast<std::size_t>(i)].begin(),
                        cells[static_cast<std::size_t>(i)].end());
    }
    // Sorting comes first because unique drops only neighbouring duplicates.
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    for (std::vector<int>& cell : cells) {
        for (int& pixel : cell) {
            // Each pixel is in the list, so lower_bound lands exactly on it: with 0, 2, 5 in the
            // list, pixel 5 becomes index 2.
            pixel = static_cast<int>(std::lower_bound(distinct.begin(), distinct.end(), pixel) -
                                     distinct.begin());
        }
    }
}

} // namespace

StretchSamplePlan::StretchSamplePlan(int width, int height, BoxSize box) {
    // The box size is passed on as a count, since default arguments do not apply through a
    // function passed as a parameter.
    Plan(width, box.columns, HorizontalSamplePositions, columns_, cellColumns_);
    Plan(height, box.rows, VerticalSamplePositions, rows_, cellRows_);
}

std::vector<PackedColor> StretchSamplePlan::Gather(const PixelView& picture) const {
    std::vector<PackedColor> samples;
    samples.reserve(rows_.size() * columns_.size());
    for (const int row : rows_) {
        for (const int column : columns_) {
            samples.push_back(picture.Pixel(column, row));
        }
    }
    return samples;
}

void StretchSamplePlan::Average(const std::vector<PackedColor>& samples, Surface& box) const {
    // The local box has CellBox's default size, so this overload serves a plan made for that size.
    CellBox cells;
    Average(samples, cells);
    box = cells.Tile(0, 0);
}

void StretchSamplePlan::Average(const std::vector<PackedColor>& samples, CellBox& box) const {
    assert(box.Size() ==
           (BoxSize{static_cast<int>(cellColumns_.size()), static_cast<int>(cellRows_.size())}));
    // One sampled row takes as many entries as there are distinct columns, not as the picture is
    // wide.
    const std::size_t stride = columns_.size();
    for (int y = 0; y < box.Size().rows; ++y) {
        for (int x = 0; x < box.Size().columns; ++x) {
            // Integer sums: their order does not matter.
            std::int64_t red = 0, green = 0, blue = 0, count = 0;
            // The divisor is the number of row and column pairs, repeats included: 4 rows by 4
            // columns give 16, and a sum of 4079 gives 254.
            for (const int row : cellRows_[static_cast<std::size_t>(y)]) {
                for (const int column : cellColumns_[static_cast<std::size_t>(x)]) {
                    const Rgb c = SplitColor(
                        samples[static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(column)]);
                    red += c.red;
                    green += c.green;
                    blue += c.blue;
                    ++count;
                }
            }
            // Non-negative integer division is the floor of the quotient.
            box.SetCell(x, y,
                        PackColor(static_cast<int>(red / count), static_cast<int>(green / count),
                                  static_cast<int>(blue / count)));
        }
    }
}
