#include "convert/SoftenedView.h"

#include "convert/CieDe2000.h"
#include "convert/LinearLight.h"

#include <cmath>

namespace {

constexpr int kSide = 32;
constexpr int kRadius = 3;

// exp(-d^2 / 2) for d = -3..3.
const std::array<float, 2 * kRadius + 1> kWeights = [] {
    std::array<float, 2 * kRadius + 1> w{};
    for (int d = -kRadius; d <= kRadius; ++d) {
        w[static_cast<std::size_t>(d + kRadius)] = static_cast<float>(std::exp(-0.5 * d * d));
    }
    return w;
}();

// One pass along rows (step 1) or columns (step 32); separable, so two passes make the square kernel.
void Pass(const std::array<float, 1024>& in, std::array<float, 1024>& out, bool alongRows) {
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            float sum = 0.0f;
            float total = 0.0f;
            for (int d = -kRadius; d <= kRadius; ++d) {
                const int sx = alongRows ? x + d : x;
                const int sy = alongRows ? y : y + d;
                if (sx < 0 || sx >= kSide || sy < 0 || sy >= kSide) {
                    continue;
                }
                const float w = kWeights[static_cast<std::size_t>(d + kRadius)];
                sum += w * in[static_cast<std::size_t>(sy * kSide + sx)];
                total += w;
            }
            out[static_cast<std::size_t>(y * kSide + x)] = sum / total;
        }
    }
}

void Soften(const std::array<float, 1024>& in, std::array<float, 1024>& out) {
    std::array<float, 1024> rows;
    Pass(in, rows, true);
    Pass(rows, out, false);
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

LinearCells Soften(const LinearCells& cells) {
    LinearCells out;
    Soften(cells.red, out.red);
    Soften(cells.green, out.green);
    Soften(cells.blue, out.blue);
    return out;
}

double SoftenedScore(const LinearCells& softenedBox, const LinearCells& pattern, Matching matching) {
    const LinearCells soft = Soften(pattern);
    if (matching == Matching::RgbDistance) {
        double sum = 0.0;
        for (std::size_t i = 0; i < 1024; ++i) {
            const double dr = SrgbFromLinearQuick(soft.red[i]) - SrgbFromLinearQuick(softenedBox.red[i]);
            const double dg = SrgbFromLinearQuick(soft.green[i]) - SrgbFromLinearQuick(softenedBox.green[i]);
            const double db = SrgbFromLinearQuick(soft.blue[i]) - SrgbFromLinearQuick(softenedBox.blue[i]);
            sum += dr * dr + dg * dg + db * db;
        }
        return std::sqrt(sum);
    }
    double sum = 0.0;
    for (std::size_t base = 0; base < 1024; base += kLabLanes) {
        std::array<Lab, kLabLanes> one;
        std::array<Lab, kLabLanes> two;
        for (std::size_t lane = 0; lane < kLabLanes; ++lane) {
            const std::size_t i = base + lane;
            one[lane] = LabFromLinear(soft.red[i], soft.green[i], soft.blue[i]);
            two[lane] = LabFromLinear(softenedBox.red[i], softenedBox.green[i], softenedBox.blue[i]);
        }
        const LaneValues d =
            CieDe2000OfPairs(LabLanes::Of(one.data(), kLabLanes), LabLanes::Of(two.data(), kLabLanes));
        for (const float value : d) {
            sum += value;
        }
    }
    return sum;
}
