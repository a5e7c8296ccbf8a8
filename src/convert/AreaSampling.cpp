#include "convert/AreaSampling.h"

#include "convert/LinearLight.h"

#include <array>
#include <cmath>

namespace {

constexpr int kSide = Surface::kSide;

// The source pixels under one cell along one direction: from `first` to `last`, the two ends
// weighted by the part of them the cell covers, the ones between by 1.
struct Span {
    int first = 0;
    int last = 0;
    double firstWeight = 1.0;
    double lastWeight = 1.0;
    double length = 0.0; // the cell's size in pixels
};

// Cell i of 32 over `size` pixels covers [i size / 32, (i + 1) size / 32): exact in double.
Span SpanOf(int size, int i) {
    const double start = static_cast<double>(i) * size / kSide;
    const double end = static_cast<double>(i + 1) * size / kSide;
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
void ReduceRow(const PixelView& picture, int row, const std::array<Span, kSide>& columns,
               std::array<Linear, kSide>& out) {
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
    for (int x = 0; x < kSide; ++x) {
        const Span& span = columns[static_cast<std::size_t>(x)];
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
        out[static_cast<std::size_t>(x)] = sum;
    }
}

} // namespace

void AreaAveragePicture(const PixelView& picture, Surface& box) {
    std::array<Span, kSide> columns;
    for (int x = 0; x < kSide; ++x) {
        columns[static_cast<std::size_t>(x)] = SpanOf(picture.width, x);
    }
    std::array<Linear, kSide> reduced;
    int reducedRow = -1; // a row shared by two cells is reduced once
    for (int y = 0; y < kSide; ++y) {
        const Span rows = SpanOf(picture.height, y);
        std::array<Linear, kSide> cells{};
        for (int row = rows.first; row <= rows.last; ++row) {
            if (row != reducedRow) {
                ReduceRow(picture, row, columns, reduced);
                reducedRow = row;
            }
            const double weight = row == rows.first  ? rows.firstWeight
                                  : row == rows.last ? rows.lastWeight
                                                     : 1.0;
            for (int x = 0; x < kSide; ++x) {
                Linear& cell = cells[static_cast<std::size_t>(x)];
                const Linear& part = reduced[static_cast<std::size_t>(x)];
                cell.red += weight * part.red;
                cell.green += weight * part.green;
                cell.blue += weight * part.blue;
            }
        }
        for (int x = 0; x < kSide; ++x) {
            const Linear& cell = cells[static_cast<std::size_t>(x)];
            const double area = columns[static_cast<std::size_t>(x)].length * rows.length;
            box.SetPixel(x, y,
                         PackColor(SrgbByteFromLinear(cell.red / area), SrgbByteFromLinear(cell.green / area),
                                   SrgbByteFromLinear(cell.blue / area)));
        }
    }
}
