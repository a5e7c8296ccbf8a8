#include "convert/AreaSampling.h"

#include "convert/LinearLight.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>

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

// Linear light of every component as an integer count of 2^-35: every value of the float table is
// one exactly (none is below 2^-12, and a float holds 24 bits), so sums of up to 2^18 of them are
// exact both in these integers and in double: the order of the additions cannot change a bit, and
// the integers add faster. Empty when the table is not of that kind.
constexpr int kFixedBits = 35;
constexpr int kMostExactTerms = 1 << 18;

const std::vector<std::int64_t>& FixedLinearTable() {
    static const std::vector<std::int64_t> table = [] {
        std::vector<std::int64_t> fixed;
        for (const float value : LinearFromSrgbTable()) {
            const double scaled = std::ldexp(static_cast<double>(value), kFixedBits);
            if (scaled != std::floor(scaled) || value < 0.0f || value > 1.0f) {
                return std::vector<std::int64_t>{};
            }
            fixed.push_back(static_cast<std::int64_t>(scaled));
        }
        return fixed;
    }();
    return table;
}

namespace {

// Linear light of an exact integer sum.
AreaSums::Linear LinearOfFixed(const std::int64_t (&fixed)[3]) {
    return {std::ldexp(static_cast<double>(fixed[0]), -kFixedBits),
            std::ldexp(static_cast<double>(fixed[1]), -kFixedBits),
            std::ldexp(static_cast<double>(fixed[2]), -kFixedBits)};
}

bool InnerIsExact(const Span& span) {
    return !FixedLinearTable().empty() && span.last - span.first - 1 < kMostExactTerms;
}

Rgb TranslucentOverWhite(std::uint32_t argb) {
    return SplitColor(PixelView::OverWhite(argb));
}

// Small enough to be inlined in the loops over pixels; the translucent pixels go out of line.
inline Rgb RgbOverWhite(std::uint32_t argb) {
    if ((argb >> 24) != 0xFF) [[unlikely]] {
        return TranslucentOverWhite(argb);
    }
    return Rgb{static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
               static_cast<int>(argb & 0xFF)};
}

} // namespace

// A cell's share of a row: its cut ends weighted, the pixels between them summed apart.
AreaSums::Linear AreaSums::CellOfRow(const Span& span, Rgb first, const Linear& inner, Rgb last) {
    const std::array<float, 256>& linear = LinearFromSrgbTable();
    auto add = [&](Linear& sum, Rgb c, double weight) {
        sum.red += weight * linear[static_cast<std::size_t>(c.red)];
        sum.green += weight * linear[static_cast<std::size_t>(c.green)];
        sum.blue += weight * linear[static_cast<std::size_t>(c.blue)];
    };
    Linear sum;
    add(sum, first, span.firstWeight);
    if (span.last != span.first) {
        sum.red += inner.red;
        sum.green += inner.green;
        sum.blue += inner.blue;
        add(sum, last, span.lastWeight);
    }
    return sum;
}

// The row reduced to the box columns, weighted along the row. `components(column)` gives a pixel
// over white.
template <typename Components> void AreaSums::ReduceRow(Components components) {
    const std::array<float, 256>& linear = LinearFromSrgbTable();
    const std::vector<std::int64_t>& fixed = FixedLinearTable();
    for (std::size_t x = 0; x < columns_.size(); ++x) {
        const Span& span = columns_[x];
        Linear inner;
        if (span.last != span.first && InnerIsExact(span)) {
            std::int64_t sums[3] = {0, 0, 0};
            for (int column = span.first + 1; column < span.last; ++column) {
                const Rgb c = components(column);
                sums[0] += fixed[static_cast<std::size_t>(c.red)];
                sums[1] += fixed[static_cast<std::size_t>(c.green)];
                sums[2] += fixed[static_cast<std::size_t>(c.blue)];
            }
            inner = LinearOfFixed(sums);
        } else {
            for (int column = span.first + 1; column < span.last; ++column) {
                const Rgb c = components(column);
                inner.red += linear[static_cast<std::size_t>(c.red)];
                inner.green += linear[static_cast<std::size_t>(c.green)];
                inner.blue += linear[static_cast<std::size_t>(c.blue)];
            }
        }
        reduced_[x] = CellOfRow(span, components(span.first), inner, components(span.last));
    }
}

bool AreaSums::GathersCellRows() const {
    return std::all_of(columns_.begin(), columns_.end(), InnerIsExact);
}

void AreaSums::GatherCellRow(std::span<CellRow> cells, int firstColumn, int step, const std::uint32_t* argb,
                             int count) const {
    assert(cells.size() == columns_.size());
    const std::int64_t* fixed = FixedLinearTable().data();
    std::size_t lowest = 0; // the first cell not wholly left of the pixel
    for (int k = 0; k < count; ++k) {
        const int column = firstColumn + k * step;
        while (columns_[lowest].last < column) {
            ++lowest;
        }
        const Rgb c = RgbOverWhite(argb[k]);
        // Most pixels are inside one cell, and then in no other.
        if (column > columns_[lowest].first && column < columns_[lowest].last) {
            std::int64_t* inner = cells[lowest].inner;
            inner[0] += fixed[c.red];
            inner[1] += fixed[c.green];
            inner[2] += fixed[c.blue];
            continue;
        }
        // A cut pixel: the end of one cell or more, and perhaps inside the next.
        const std::uint8_t bytes[3] = {static_cast<std::uint8_t>(c.red), static_cast<std::uint8_t>(c.green),
                                       static_cast<std::uint8_t>(c.blue)};
        for (std::size_t x = lowest; x < columns_.size() && columns_[x].first <= column; ++x) {
            CellRow& cell = cells[x];
            if (column == columns_[x].first) {
                std::copy(bytes, bytes + 3, cell.first);
            }
            if (column == columns_[x].last) {
                std::copy(bytes, bytes + 3, cell.last);
            }
            if (column != columns_[x].first && column != columns_[x].last) {
                for (int i = 0; i < 3; ++i) {
                    cell.inner[i] += fixed[bytes[i]];
                }
            }
        }
    }
}

void AreaSums::AddCellRow(std::span<const CellRow> cells, int row) {
    assert(cells.size() == columns_.size() && GathersCellRows());
    if (!Covers(row)) {
        return;
    }
    auto rgb = [](const std::uint8_t(&c)[3]) { return Rgb{c[0], c[1], c[2]}; };
    for (std::size_t x = 0; x < columns_.size(); ++x) {
        reduced_[x] =
            CellOfRow(columns_[x], rgb(cells[x].first), LinearOfFixed(cells[x].inner), rgb(cells[x].last));
    }
    AddReduced(row);
}

bool AreaSums::Covers(int row) {
    if (bottomUp_) {
        return true; // every row is in some box row
    }
    while (lowestOpenRow_ < rows_.size() && rows_[lowestOpenRow_].last < row) {
        ++lowestOpenRow_;
    }
    return lowestOpenRow_ < rows_.size() && rows_[lowestOpenRow_].first <= row;
}

void AreaSums::AddRow(const PixelView& pixels, int row) {
    if (!Covers(row)) {
        return;
    }
    const auto* argbs = reinterpret_cast<const std::uint32_t*>(pixels.bits);
    ReduceRow([&](int column) { return RgbOverWhite(argbs[column]); });
    AddReduced(row);
}

void AreaSums::AddOpaqueRow(const std::uint8_t* pixels, int bytesPerPixel, int row) {
    if (!Covers(row)) {
        return;
    }
    if (bytesPerPixel == 1) {
        ReduceRow([&](int column) {
            const int grey = pixels[column];
            return Rgb{grey, grey, grey};
        });
    } else {
        ReduceRow([&](int column) {
            const std::uint8_t* p = pixels + 3 * static_cast<std::ptrdiff_t>(column);
            return Rgb{p[0], p[1], p[2]};
        });
    }
    AddReduced(row);
}

// A row on a cell edge, or in a picture lower than the box, belongs to several box rows.
void AreaSums::AddReduced(int row) {
    if (bottomUp_) {
        HoldFromBelow(row);
        return;
    }
    for (std::size_t y = lowestOpenRow_; y < rows_.size() && rows_[y].first <= row; ++y) {
        AddToBoxRow(y, row, reduced_);
    }
}

void AreaSums::AddToBoxRow(std::size_t boxRow, int row, const std::vector<Linear>& reduced) {
    const Span& span = rows_[boxRow];
    const double weight = row == span.first ? span.firstWeight : row == span.last ? span.lastWeight : 1.0;
    Linear* cells = sums_.data() + boxRow * columns_.size();
    for (std::size_t x = 0; x < columns_.size(); ++x) {
        cells[x].red += weight * reduced[x].red;
        cells[x].green += weight * reduced[x].green;
        cells[x].blue += weight * reduced[x].blue;
    }
}

bool AreaSums::TakeRowsBottomUp() {
    std::size_t tallest = 0;
    for (const Span& span : rows_) {
        tallest = std::max(tallest, static_cast<std::size_t>(span.last - span.first + 1));
    }
    // A box row's rows, and the row it shares with the box row above.
    if ((tallest + 1) * columns_.size() * sizeof(Linear) > kMostHeldBytes) {
        return false;
    }
    bottomUp_ = true;
    openBoxRows_ = rows_.size();
    return true;
}

// Each box row is summed once its top row has come, and sums its rows top to bottom as a top-down
// feed adds them; a held row is dropped once no open box row covers it.
void AreaSums::HoldFromBelow(int row) {
    held_.push_front(reduced_);
    heldFirstRow_ = row;
    while (openBoxRows_ > 0 && rows_[openBoxRows_ - 1].first >= row) {
        const std::size_t y = --openBoxRows_;
        for (int r = rows_[y].first; r <= rows_[y].last; ++r) {
            AddToBoxRow(y, r, held_[static_cast<std::size_t>(r - row)]);
        }
    }
    const int lastNeeded = openBoxRows_ > 0 ? rows_[openBoxRows_ - 1].last : row - 1;
    while (!held_.empty() && heldFirstRow_ + static_cast<int>(held_.size()) - 1 > lastNeeded) {
        held_.pop_back();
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
