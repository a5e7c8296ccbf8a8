/*
 * Blurs boxes of linear-light cells and measures how far two blurred boxes differ. Packed colours
 * are split into three float channels, each channel is blurred along the rows and then along the
 * columns, and CellDifferences compares two boxes cell by cell. SoftenedScore reduces those
 * differences to one number. The 32 x 32 blur and score convert their cells to a LinearBox and go
 * through the any-size code.
 */
#include "convert/SoftenedView.h"

#include "convert/CieDe2000.h"
#include "convert/LinearLight.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSide = 32;
constexpr int kRadius = 3;

// exp(-d^2 / 2) for d = -3..3.
const std::array<float, 2 * kRadius + 1> kWeights = [] {
    // The weights are left unnormalised, about 1, 0.607, 0.135 and 0.011 for distances 0 to 3,
    // because Pass divides by the sum of those it used.
    std::array<float, 2 * kRadius + 1> w{};
    for (int d = -kRadius; d <= kRadius; ++d) {
        w[static_cast<std::size_t>(d + kRadius)] = static_cast<float>(std::exp(-0.5 * d * d));
    }
    return w;
}();

// One pass along the rows or the columns of a box of any size.
void Pass(const std::vector<float>& in, std::vector<float>& out, BoxSize size, bool alongRows) {
    for (int y = 0; y < size.rows; ++y) {
        for (int x = 0; x < size.columns; ++x) {
            float sum = 0.0f;
            float total = 0.0f;
            for (int d = -kRadius; d <= kRadius; ++d) {
                const int sx = alongRows ? x + d : x;
                const int sy = alongRows ? y : y + d;
                // A neighbour outside the box is left out together with its weight, so an even
                // area keeps its value up to the edge. At x = 0 the weights used are those of d =
                // 0..3, about 1.753 in all. The cell itself is inside, so total is at least 1 and
                // the division is defined.
                if (sx < 0 || sx >= size.columns || sy < 0 || sy >= size.rows) {
                    continue;
                }
                const float w = kWeights[static_cast<std::size_t>(d + kRadius)];
                sum += w * in[static_cast<std::size_t>(sy) * static_cast<std::size_t>(size.columns) +
                              static_cast<std::size_t>(sx)];
                total += w;
            }
            out[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.columns) +
                static_cast<std::size_t>(x)] = sum / total;
        }
    }
}

std::vector<float> Softened(const std::vector<float>& in, BoxSize size) {
    std::vector<float> rows(in.size());
    std::vector<float> out(in.size());
    // A Gaussian is the product of a row part and a column part, so two passes of 7 cells give the
    // 7 x 7 blur with 14 reads a cell instead of 49. Each pass needs an output of its own: written
    // in place, later cells would read neighbours already blurred.
    Pass(in, rows, size, true);
    Pass(rows, out, size, false);
    return out;
}

LinearBox BoxOf(const LinearCells& cells) {
    return {BoxSize{},
            {cells.red.begin(), cells.red.end()},
            {cells.green.begin(), cells.green.end()},
            {cells.blue.begin(), cells.blue.end()}};
}

} // namespace

LinearCells LinearCellsOf(const Surface& box) {
    LinearCells cells;
    for (int i = 0; i < 1024; ++i) {
        const Rgb c = SplitColor(box.Pixel(i % kSide, i / kSide));
        const auto n = static_cast<std::size_t>(i);
        cells.red[n] = LinearFromSrgb(c.red);
        cells.green[n] = LinearFromSrgb(c.green);
        cells.blue[n] = LinearFromSrgb(c.blue);
    }
    return cells;
}

// The 32 x 32 forms run on the any-size ones below, cell for cell in the same order.
LinearCells Soften(const LinearCells& cells) {
    const LinearBox soft = Soften(BoxOf(cells));
    LinearCells out;
    std::copy(soft.red.begin(), soft.red.end(), out.red.begin());
    std::copy(soft.green.begin(), soft.green.end(), out.green.begin());
    std::copy(soft.blue.begin(), soft.blue.end(), out.blue.begin());
    return out;
}

double SoftenedScore(const LinearCells& softenedBox, const LinearCells& pattern, Matching matching) {
    double sum = 0.0;
    // Only the pattern is blurred here. softenedBox must come already softened, or a sharp box
    // would be compared with a blurred pattern.
    for (const double difference : CellDifferences(Soften(BoxOf(pattern)), BoxOf(softenedBox), matching)) {
        sum += difference;
    }
    // The root is taken once, over the whole sum: two cells with squares 9 and 16 score 5, not 7.
    return matching == Matching::RgbDistance ? std::sqrt(sum) : sum;
}

LinearBox LinearBoxOf(const CellBox& box) {
    const BoxSize size = box.Size();
    LinearBox cells{size, {}, {}, {}};
    for (int y = 0; y < size.rows; ++y) {
        for (int x = 0; x < size.columns; ++x) {
            const Rgb c = SplitColor(box.Cell(x, y));
            cells.red.push_back(LinearFromSrgb(c.red));
            cells.green.push_back(LinearFromSrgb(c.green));
            cells.blue.push_back(LinearFromSrgb(c.blue));
        }
    }
    return cells;
}

LinearBox Soften(const LinearBox& cells) {
    return {cells.size, Softened(cells.red, cells.size), Softened(cells.green, cells.size),
            Softened(cells.blue, cells.size)};
}

std::vector<double> CellDifferences(const LinearBox& one, const LinearBox& two, Matching matching) {
    // Both boxes must have the same size, as this one count indexes all six channels.
    const std::size_t count = one.red.size();
    std::vector<double> differences(count);
    if (matching == Matching::RgbDistance) {
        for (std::size_t i = 0; i < count; ++i) {
            const double dr = SrgbFromLinearQuick(one.red[i]) - SrgbFromLinearQuick(two.red[i]);
            const double dg = SrgbFromLinearQuick(one.green[i]) - SrgbFromLinearQuick(two.green[i]);
            const double db = SrgbFromLinearQuick(one.blue[i]) - SrgbFromLinearQuick(two.blue[i]);
            differences[i] = dr * dr + dg * dg + db * db;
        }
        return differences;
    }
    for (std::size_t base = 0; base < count; base += kLabLanes) {
        // The last batch may be shorter than kLabLanes; the minimum keeps its indices below count.
        const std::size_t lanes = std::min<std::size_t>(kLabLanes, count - base);
        std::array<Lab, kLabLanes> first;
        std::array<Lab, kLabLanes> second;
        for (std::size_t lane = 0; lane < lanes; ++lane) {
            const std::size_t i = base + lane;
            first[lane] = LabFromLinear(one.red[i], one.green[i], one.blue[i]);
            second[lane] = LabFromLinear(two.red[i], two.green[i], two.blue[i]);
        }
        const LaneValues d =
            CieDe2000OfPairs(LabLanes::Of(first.data(), kLabLanes), LabLanes::Of(second.data(), kLabLanes));
        for (std::size_t lane = 0; lane < lanes; ++lane) {
            differences[base + lane] = d[lane];
        }
    }
    return differences;
}
