#include "convert/AreaSampling.h"

#include "convert/LinearLight.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

// The source pixels under one cell along one direction: from `first` to `last`, the two ends
// weighted by the part of them the cell covers, the ones between by 1.
struct Span {
    int first = 0;
    int last = 0;
    double firstWeight = 1.0;
    double lastWeight = 1.0;
    double length = 0.0; // the cell's size in pixels
};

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

struct Linear {
    double red = 0.0, green = 0.0, blue = 0.0;
};

// One source row reduced to the 32 cell columns, weighted along the row.
void ReduceRow(const PixelView& picture, int row, const std::vector<Span>& columns,
               std::vector<Linear>& out) {
    const std::array<float, 256>& linear = LinearFromSrgbTable();
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(picture.bits + row * picture.strideBytes);
    auto add = [&](Linear& sum, int column, double weight) {
        const std::uint32_t argb = pixels[column];
        int r = static_cast<int>((argb >> 16) & 0xFF);
        int g = static_cast<int>((argb >> 8) & 0xFF);
        int b = static_cast<int>(argb & 0xFF);
        if ((argb >> 24) != 0xFF) {
            const Rgb c = SplitColor(picture.Pixel(column, row)); // over white
            r = c.red;
            g = c.green;
            b = c.blue;
        }
        sum.red += weight * linear[static_cast<std::size_t>(r)];
        sum.green += weight * linear[static_cast<std::size_t>(g)];
        sum.blue += weight * linear[static_cast<std::size_t>(b)];
    };
    for (std::size_t x = 0; x < columns.size(); ++x) {
        const Span& span = columns[x];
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
        out[x] = sum;
    }
}

} // namespace

void AreaAveragePicture(const PixelView& picture, Surface& box) {
    CellBox cells;
    AreaAveragePicture(picture, cells);
    box = cells.Tile(0, 0);
}

void AreaAveragePicture(const PixelView& picture, CellBox& box) {
    const int columnCount = box.Size().columns;
    const int rowCount = box.Size().rows;
    std::vector<Span> columns(static_cast<std::size_t>(columnCount));
    for (int x = 0; x < columnCount; ++x) {
        columns[static_cast<std::size_t>(x)] = SpanOf(picture.width, x, columnCount);
    }
    std::vector<Linear> reduced(columns.size());
    int reducedRow = -1; // a row shared by two cells is reduced once
    for (int y = 0; y < rowCount; ++y) {
        const Span rows = SpanOf(picture.height, y, rowCount);
        std::vector<Linear> cells(columns.size());
        for (int row = rows.first; row <= rows.last; ++row) {
            if (row != reducedRow) {
                ReduceRow(picture, row, columns, reduced);
                reducedRow = row;
            }
            const double weight = row == rows.first  ? rows.firstWeight
                                  : row == rows.last ? rows.lastWeight
                                                     : 1.0;
            for (int x = 0; x < columnCount; ++x) {
                Linear& cell = cells[static_cast<std::size_t>(x)];
                const Linear& part = reduced[static_cast<std::size_t>(x)];
                cell.red += weight * part.red;
                cell.green += weight * part.green;
                cell.blue += weight * part.blue;
            }
        }
        for (int x = 0; x < columnCount; ++x) {
            const Linear& cell = cells[static_cast<std::size_t>(x)];
            const double area = columns[static_cast<std::size_t>(x)].length * rows.length;
            box.SetCell(x, y,
                        PackColor(SrgbByteFromLinear(cell.red / area), SrgbByteFromLinear(cell.green / area),
                                  SrgbByteFromLinear(cell.blue / area)));
        }
    }
}
