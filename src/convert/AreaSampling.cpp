#include "convert/AreaSampling.h"

#include "convert/LinearLight.h"

#include <array>
#include <cassert>
#include <cmath>

namespace {

using Span = AreaSums::Span;

// Cell i of `count` over `size` pixels covers [i size / count, (i + 1) size / count): exact in double.
Span SpanOf(int size, int i, int count) {
    const double start = static_cast<double>(i) * size / count;
    const double end = static_cast<double>(i + 1) * size / count;
    Span span;
    span.first = static_cast<int>(std::floor(start));
    span.last = static_cast<int>(std::ceil(end)) - 1;
    span.length = end - start;
    if (span.first == span.last) {
        span.firstWeight = span.length;
        span.lastWeight = span.length;
    } else {
        span.firstWeight = (span.first + 1) - start;
        span.lastWeight = end - span.last;
    }
    return span;
}

std::vector<Span> SpansOf(int size, int count) {
    std::vector<Span> spans(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        spans[static_cast<std::size_t>(i)] = SpanOf(size, i, count);
    }
    return spans;
}

} // namespace

AreaSums::AreaSums(int width, int height, BoxSize box)
    : columns_(SpansOf(width, box.columns)), rows_(SpansOf(height, box.rows)), reduced_(columns_.size()),
      sums_(columns_.size() * rows_.size()) {}

// The row reduced to the box columns, weighted along the row; the inner pixels of a cell are summed
// apart from its two cut ends.
void AreaSums::ReduceRow(const PixelView& pixels) {
    const std::array<float, 256>& linear = LinearFromSrgbTable();
    const auto* argbs = reinterpret_cast<const std::uint32_t*>(pixels.bits);
    auto add = [&](Linear& sum, int column, double weight) {
        const std::uint32_t argb = argbs[column];
        int r = static_cast<int>((argb >> 16) & 0xFF);
        int g = static_cast<int>((argb >> 8) & 0xFF);
        int b = static_cast<int>(argb & 0xFF);
        if ((argb >> 24) != 0xFF) {
            const Rgb c = SplitColor(pixels.Pixel(column, 0)); // over white
            r = c.red;
            g = c.green;
            b = c.blue;
        }
        sum.red += weight * linear[static_cast<std::size_t>(r)];
        sum.green += weight * linear[static_cast<std::size_t>(g)];
        sum.blue += weight * linear[static_cast<std::size_t>(b)];
    };
    for (std::size_t x = 0; x < columns_.size(); ++x) {
        const Span& span = columns_[x];
        Linear sum;
        add(sum, span.first, span.firstWeight);
        if (span.last != span.first) {
            Linear inner;
            for (int column = span.first + 1; column < span.last; ++column) {
                add(inner, column, 1.0);
            }
            sum.red += inner.red;
            sum.green += inner.green;
            sum.blue += inner.blue;
            add(sum, span.last, span.lastWeight);
        }
        reduced_[x] = sum;
    }
}

void AreaSums::AddRow(const PixelView& pixels, int row) {
    while (lowestOpenRow_ < rows_.size() && rows_[lowestOpenRow_].last < row) {
        ++lowestOpenRow_;
    }
    if (lowestOpenRow_ == rows_.size() || rows_[lowestOpenRow_].first > row) {
        return; // no cell covers it
    }
    ReduceRow(pixels);
    // A row on a cell edge, or in a picture lower than the box, belongs to several box rows.
    for (std::size_t y = lowestOpenRow_; y < rows_.size() && rows_[y].first <= row; ++y) {
        const Span& span = rows_[y];
        const double weight = row == span.first ? span.firstWeight : row == span.last ? span.lastWeight : 1.0;
        Linear* cells = sums_.data() + y * columns_.size();
        for (std::size_t x = 0; x < columns_.size(); ++x) {
            cells[x].red += weight * reduced_[x].red;
            cells[x].green += weight * reduced_[x].green;
            cells[x].blue += weight * reduced_[x].blue;
        }
    }
}

void AreaSums::Fill(CellBox& box) const {
    assert(box.Size() == (BoxSize{static_cast<int>(columns_.size()), static_cast<int>(rows_.size())}));
    for (std::size_t y = 0; y < rows_.size(); ++y) {
        for (std::size_t x = 0; x < columns_.size(); ++x) {
            const Linear& cell = sums_[y * columns_.size() + x];
            const double area = columns_[x].length * rows_[y].length;
            box.SetCell(static_cast<int>(x), static_cast<int>(y),
                        PackColor(SrgbByteFromLinear(cell.red / area), SrgbByteFromLinear(cell.green / area),
                                  SrgbByteFromLinear(cell.blue / area)));
        }
    }
}

void AreaAveragePicture(const PixelView& picture, Surface& box) {
    CellBox cells;
    AreaAveragePicture(picture, cells);
    box = cells.Tile(0, 0);
}

void AreaAveragePicture(const PixelView& picture, CellBox& box) {
    AreaSums sums(picture.width, picture.height, box.Size());
    for (int row = 0; row < picture.height; ++row) {
        PixelView line = picture;
        line.height = 1;
        line.bits = picture.bits + row * picture.strideBytes;
        sums.AddRow(line, row);
    }
    sums.Fill(box);
}
