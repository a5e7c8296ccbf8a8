/*
 * Turns a box of cell colours into palette indices one cell at a time, letting each cell's
 * leftover error sway cells not yet visited. DiffuseSafely caps the error waiting for a cell,
 * ValueOf adds it to the cell's own colour, NearestWithinReach picks a palette colour by both, and
 * ErrorOf measures what remains for the kernel to spread. ValueOf and ErrorOf must work in the
 * same space, since the carried numbers have no unit of their own.
 */
#include "convert/SafeDiffusion.h"

#include "convert/CieLab.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace {

// The error a cell carries: CIELAB L, a, b, or linear-light red, green, blue scaled by 100.
struct Carried {
    double L = 0.0, a = 0.0, b = 0.0;
};

Carried Capped(Carried error, double cap) {
    const double length = std::sqrt(error.L * error.L + error.a * error.a + error.b * error.b);
    // The error is shortened along its own direction, so its hue is kept: (30, 0, 40) has length
    // 50, and a cap of 20 scales it by 0.4 to (12, 0, 16).
    if (length > cap && length > 0.0) {
        const double scale = cap / length;
        error = {error.L * scale, error.a * scale, error.b * scale};
    }
    return error;
}

// CIELAB (D65) back to linear-light sRGB by the textbook formulas, the inverse of LabFromLinear,
// scaled by 100 and unclamped.
Carried LinearOf(const Lab& lab) {
    constexpr double kEpsilon = 216.0 / 24389.0;
    constexpr double kKappa = 24389.0 / 27.0;
    const auto inverse = [&](double f) {
        const double cube = f * f * f;
        return cube > kEpsilon ? cube : (116.0 * f - 16.0) / kKappa;
    };
    const double fy = (lab.L + 16.0) / 116.0;
    const double x = 0.95047 * inverse(fy + lab.a / 500.0);
    // The limit works out at L = 8, where both branches give about 0.00886, so the curve has no
    // jump.
    const double y = lab.L > kKappa * kEpsilon ? fy * fy * fy : lab.L / kKappa;
    const double z = 1.08883 * inverse(fy - lab.b / 200.0);
    return {100.0 * (3.2404542 * x - 1.5371385 * y - 0.4985314 * z),
            100.0 * (-0.9692660 * x + 1.8760108 * y + 0.0415560 * z),
            100.0 * (0.0556434 * x - 0.2040259 * y + 1.0572252 * z)};
}

// The value a cell is matched by: its own colour moved by the carried error, kept in range.
Lab ValueOf(const LabOne& own, const Carried& error, DiffusionSpace space) {
    if (space == DiffusionSpace::Lab) {
        // Only L has fixed bounds here; a and b move freely.
        return {std::clamp(own.exact.L + error.L, 0.0, 100.0), own.exact.a + error.a, own.exact.b + error.b};
    }
    const Carried linear = LinearOf(own.exact);
    // Red at 90 with an error of 20 is held at 100, then divided to 1.0. The 10 cut off is lost,
    // because ErrorOf starts from the clamped value.
    return LabFromLinear(std::clamp(linear.L + error.L, 0.0, 100.0) / 100.0,
                         std::clamp(linear.a + error.a, 0.0, 100.0) / 100.0,
                         std::clamp(linear.b + error.b, 0.0, 100.0) / 100.0);
}

// value - chosen in the diffusion's space.
Carried ErrorOf(const Lab& value, const Lab& chosen, DiffusionSpace space) {
    if (space == DiffusionSpace::Lab) {
        return {value.L - chosen.L, value.a - chosen.a, value.b - chosen.b};
    }
    const Carried v = LinearOf(value);
    const Carried c = LinearOf(chosen);
    return {v.L - c.L, v.a - c.a, v.b - c.b};
}

// The position of the colour nearest to `value` among those within reach of the cell's own colour.
int NearestWithinReach(const LaneValues& toOwn, const LaneValues& toValue, int count,
                       const SafeDiffusion& settings) {
    // Reading position 0 needs at least one colour, which DiffuseSafely ensures by returning
    // early.
    float nearestOwn = toOwn[0];
    for (int n = 1; n < count; ++n) {
        nearestOwn = std::min(nearestOwn, toOwn[static_cast<std::size_t>(n)]);
    }
    // With the nearest colour at 4, a margin of 10 and no relative margin, colours up to 14 may
    // compete. The margins must not be negative, or even the nearest could fall out and -1 be
    // returned.
    const double reach = static_cast<double>(nearestOwn) * (1.0 + settings.relativeMargin) + settings.margin;
    int best = -1;
    for (int n = 0; n < count; ++n) {
        const auto at = static_cast<std::size_t>(n);
        // The strict comparison lets the earlier position win a tie.
        if (toOwn[at] <= reach && (best < 0 || toValue[at] < toValue[static_cast<std::size_t>(best)])) {
            best = n;
        }
    }
    return best;
}

} // namespace

SafeDiffusion SafeDiffusionAt(int strength) {
    constexpr SafeDiffusion kMedium;
    SafeDiffusion safe;
    safe.strength = std::clamp(strength, 0, 100) / 100.0;
    // Strength 30 gives 0.3 / 0.75 = 0.4, so the cap is 8 and the margin 4. From 75 up the ratio
    // stops at 1, and only the share passed on still grows.
    const double reach = std::min(1.0, safe.strength / kMedium.strength);
    safe.cap = kMedium.cap * reach;
    safe.margin = kMedium.margin * reach;
    return safe;
}

CellIndices DiffuseSafely(const CellLabs& cells, BoxSize size, const PerceptualPalette& palette,
                          const SafeDiffusion& settings) {
    const int columns = size.columns;
    const int rows = size.rows;
    CellIndices indices(cells.size(), 0);
    if (palette.count == 0) {
        return indices;
    }
    const std::span<const DiffusionWeight> weights = DiffusionWeightsOf(settings.kernel);
    const auto at = [columns](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(x);
    };
    // Two rows past the last, so that the weights never need a bounds check downwards.
    std::vector<Carried> carried(at(0, rows + 2));
    for (int y = 0; y < rows; ++y) {
        // Even rows run rightward, and odd rows leftward when serpentine is set. `step` also
        // mirrors the kernel, so a weight at dx 1 reaches the next cell to be visited either way.
        const bool rightward = !settings.serpentine || y % 2 == 0;
        const int step = rightward ? 1 : -1;
        for (int i = 0; i < columns; ++i) {
            const int x = rightward ? i : columns - 1 - i;
            const LabOne& own = cells[at(x, y)];
            // The cap is applied to the whole sum when it is read, not to each share as it is
            // added.
            const Lab value = ValueOf(own, Capped(carried[at(x, y)], settings.cap), settings.space);
            const int n = NearestWithinReach(CieDe2000ToLanes(own, palette.lanes),
                                             CieDe2000ToLanes(LabOne::Of(value), palette.lanes),
                                             palette.count, settings);
            // n is a position among the palette's usable colours; palette.indices turns it into
            // the index that is stored.
            const auto position = static_cast<std::size_t>(n);
            indices[at(x, y)] = static_cast<std::int16_t>(palette.indices[position]);
            // The error is measured from the moved value, so whatever the cell could not pay back
            // of its carried error travels on.
            const Carried error = ErrorOf(value, palette.lanes.exact[position], settings.space);
            const Carried passed{settings.strength * error.L, settings.strength * error.a,
                                 settings.strength * error.b};
            for (const DiffusionWeight& w : weights) {
                const int tx = x + w.dx * step;
                if (tx < 0 || tx >= columns) {
                    continue; // past the edge: that share is dropped
                }
                const auto share = static_cast<double>(w.share);
                Carried& target = carried[at(tx, y + w.dy)];
                target.L += share * passed.L;
                target.a += share * passed.a;
                target.b += share * passed.b;
            }
        }
    }
    return indices;
}
