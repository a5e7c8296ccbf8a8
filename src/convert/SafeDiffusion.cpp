#include "convert/SafeDiffusion.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The error a cell carries, in CIELAB.
struct Carried {
    double L = 0.0, a = 0.0, b = 0.0;
};

// Floyd-Steinberg: 7/16 ahead, 3/16 behind below, 5/16 below, 1/16 ahead below.
struct Weight {
    int dx; // ahead in the direction of travel
    int dy;
    double share;
};
constexpr Weight kWeights[] = {{1, 0, 7.0 / 16}, {-1, 1, 3.0 / 16}, {0, 1, 5.0 / 16}, {1, 1, 1.0 / 16}};

Carried Capped(Carried error, double cap) {
    const double length = std::sqrt(error.L * error.L + error.a * error.a + error.b * error.b);
    if (length > cap && length > 0.0) {
        const double scale = cap / length;
        error = {error.L * scale, error.a * scale, error.b * scale};
    }
    return error;
}

// The position of the colour nearest to `value` among those within reach of the cell's own colour.
int NearestWithinReach(const LaneValues& toOwn, const LaneValues& toValue, int count, double margin) {
    float nearestOwn = toOwn[0];
    for (int n = 1; n < count; ++n) {
        nearestOwn = std::min(nearestOwn, toOwn[static_cast<std::size_t>(n)]);
    }
    const double reach = static_cast<double>(nearestOwn) + margin;
    int best = -1;
    for (int n = 0; n < count; ++n) {
        const auto at = static_cast<std::size_t>(n);
        if (toOwn[at] <= reach && (best < 0 || toValue[at] < toValue[static_cast<std::size_t>(best)])) {
            best = n;
        }
    }
    return best;
}

} // namespace

CellIndices DiffuseSafely(const CellLabs& cells, BoxSize size, const PerceptualPalette& palette,
                          const SafeDiffusion& settings) {
    const int columns = size.columns;
    const int rows = size.rows;
    CellIndices indices(cells.size(), 0);
    if (palette.count == 0) {
        return indices;
    }
    const auto at = [columns](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(x);
    };
    // Two rows past the last, so that the weights never need a bounds check downwards.
    std::vector<Carried> carried(at(0, rows + 2));
    for (int y = 0; y < rows; ++y) {
        const bool rightward = y % 2 == 0;
        const int step = rightward ? 1 : -1;
        for (int i = 0; i < columns; ++i) {
            const int x = rightward ? i : columns - 1 - i;
            const LabOne& own = cells[at(x, y)];
            const Carried error = Capped(carried[at(x, y)], settings.cap);
            const Lab value{std::clamp(own.exact.L + error.L, 0.0, 100.0), own.exact.a + error.a,
                            own.exact.b + error.b};
            const int n = NearestWithinReach(CieDe2000ToLanes(own, palette.lanes),
                                             CieDe2000ToLanes(LabOne::Of(value), palette.lanes),
                                             palette.count, settings.margin);
            const auto position = static_cast<std::size_t>(n);
            indices[at(x, y)] = static_cast<std::int16_t>(palette.indices[position]);
            const Lab& chosen = palette.lanes.exact[position];
            const Carried passed{settings.strength * (value.L - chosen.L),
                                 settings.strength * (value.a - chosen.a),
                                 settings.strength * (value.b - chosen.b)};
            for (const Weight& w : kWeights) {
                const int tx = x + w.dx * step;
                if (tx < 0 || tx >= columns) {
                    continue; // past the edge: that share is dropped
                }
                Carried& target = carried[at(tx, y + w.dy)];
                target.L += w.share * passed.L;
                target.a += w.share * passed.a;
                target.b += w.share * passed.b;
            }
        }
    }
    return indices;
}
