/*
 * Turns a box of pixels into palette colour indices while spreading each cell's colour error over
 * its neighbours. The surface form wraps the box form, which first loads the whole box into a
 * buffer of linear light, then walks it row by row: a cell's value is matched to a usable colour,
 * and what is left over is added in the same buffer to cells visited later. Both matchers return a
 * colour index, or 0 when nothing matches, so the loop treats them alike.
 */
#include "convert/ErrorDiffusion.h"

#include "convert/Conversion.h"
#include "convert/LinearLight.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace {

using Weight = DiffusionWeight;

} // namespace

std::span<const DiffusionWeight> DiffusionWeightsOf(DiffusionKernel kernel) {
    // Static storage keeps the tables alive after the return, as the span only points at them.
    // Entries with dy = 0 have a positive dx and the rest a positive dy, so no share lands on a
    // cell already visited.
    static constexpr Weight kFloydSteinberg[] = {
        {1, 0, 7.0f / 16}, {-1, 1, 3.0f / 16}, {0, 1, 5.0f / 16}, {1, 1, 1.0f / 16}};
    static constexpr Weight kSierraLite[] = {{1, 0, 2.0f / 4}, {-1, 1, 1.0f / 4}, {0, 1, 1.0f / 4}};
    static constexpr Weight kJarvis[] = {{1, 0, 7.0f / 48},  {2, 0, 5.0f / 48},  {-2, 1, 3.0f / 48},
                                         {-1, 1, 5.0f / 48}, {0, 1, 7.0f / 48},  {1, 1, 5.0f / 48},
                                         {2, 1, 3.0f / 48},  {-2, 2, 1.0f / 48}, {-1, 2, 3.0f / 48},
                                         {0, 2, 5.0f / 48},  {1, 2, 3.0f / 48},  {2, 2, 1.0f / 48}};
    static constexpr Weight kAtkinson[] = {{1, 0, 1.0f / 8}, {2, 0, 1.0f / 8}, {-1, 1, 1.0f / 8},
                                           {0, 1, 1.0f / 8}, {1, 1, 1.0f / 8}, {0, 2, 1.0f / 8}};
    switch (kernel) {
    case DiffusionKernel::Atkinson:
        return kAtkinson;
    case DiffusionKernel::SierraLite:
        return kSierraLite;
    case DiffusionKernel::JarvisJudiceNinke:
        return kJarvis;
    case DiffusionKernel::FloydSteinberg:
        break;
    }
    return kFloydSteinberg;
}

namespace {

struct Linear {
    float red = 0.0f, green = 0.0f, blue = 0.0f;
};

Linear LinearOf(int red, int green, int blue) {
    return {LinearFromSrgb(red), LinearFromSrgb(green), LinearFromSrgb(blue)};
}

// The usable colours of a palette in sRGB and linear light, for RGB matching.
struct RgbPalette {
    std::array<double, 15> red{}, green{}, blue{};
    std::array<int, 15> indices{};
    int count = 0;
};

// Packs the usable colours without gaps and keeps each one's own number beside it: if only 1 and 3
// are usable, slots 0 and 1 hold them, with indices 1 and 3 and a count of 2.
RgbPalette RgbPaletteOf(const PalettesInForce& palettes, int palette) {
    const ColorTables& colors = palettes.colors;
    RgbPalette usable;
    for (int k = 1; k <= 15; ++k) {
        if (palettes.Usable(k, palette)) {
            const auto n = static_cast<std::size_t>(usable.count++);
            usable.red[n] = colors.PaletteRed(k, palette);
            usable.green[n] = colors.PaletteGreen(k, palette);
            usable.blue[n] = colors.PaletteBlue(k, palette);
            usable.indices[n] = k;
        }
    }
    return usable;
}

// The nearest usable colour by RGB distance to a value given in linear light, compared in sRGB
// components as the distance is defined; 0 when none is usable.
int NearestByRgb(const RgbPalette& usable, const Linear& value) {
    const double r = SrgbFromLinearQuick(value.red);
    const double g = SrgbFromLinearQuick(value.green);
    const double b = SrgbFromLinearQuick(value.blue);
    int best = 0;
    // Comparing squares spares the root and keeps the order. A colour must be strictly nearer than
    // this starting distance to be chosen, and of two equally near colours the lower index wins.
    double bestSquare = kNoColorDistance * kNoColorDistance;
    for (std::size_t n = 0; n < static_cast<std::size_t>(usable.count); ++n) {
        const double dr = r - usable.red[n];
        const double dg = g - usable.green[n];
        const double db = b - usable.blue[n];
        const double square = dr * dr + dg * dg + db * db;
        if (square < bestSquare) {
            bestSquare = square;
            best = usable.indices[n];
        }
    }
    return best;
}

int NearestByDeltaE(const PerceptualPalette& usable, const Linear& value) {
    const NearestColor nearest =
        NearestOf(LabOne::Of(LabFromLinear(value.red, value.green, value.blue)), usable.lanes, usable.count);
    // The position counts among the packed colours, so it is mapped back to the palette's own
    // index; a negative one means no match and becomes 0.
    return nearest.position < 0 ? 0 : usable.indices[static_cast<std::size_t>(nearest.position)];
}

} // namespace

PatternIndices DiffuseError(const PalettesInForce& palettes, int palette, const Surface& box,
                            Matching matching, const PerceptualPalette& labs, DiffusionKernel kernel) {
    const CellIndices cells = DiffuseError(palettes, palette, CellBoxOf(box), matching, labs, kernel);
    PatternIndices indices{};
    // PatternIndices must have room for every cell of the box, since the copy takes its length
    // from the source alone.
    std::copy(cells.begin(), cells.end(), indices.begin());
    return indices;
}

CellIndices DiffuseError(const PalettesInForce& palettes, int palette, const CellBox& box, Matching matching,
                         const PerceptualPalette& labs, DiffusionKernel kernel) {
    const ColorTables& colors = palettes.colors;
    const RgbPalette rgb = RgbPaletteOf(palettes, palette);
    const std::span<const Weight> weights = DiffusionWeightsOf(kernel);
    const int columns = box.Size().columns;
    const int rows = box.Size().rows;
    const auto at = [columns](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(x);
    };
    // Two rows past the last, so that the kernels never need a bounds check downwards.
    std::vector<Linear> work(at(0, rows + 2));
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const Rgb c = SplitColor(box.Cell(x, y));
            work[at(x, y)] = LinearOf(c.red, c.green, c.blue);
        }
    }
    CellIndices indices(at(0, rows));
    for (int y = 0; y < rows; ++y) {
        const bool rightward = y % 2 == 0;
        const int step = rightward ? 1 : -1;
        for (int i = 0; i < columns; ++i) {
            // Odd rows run backwards: with 32 columns, i = 0 gives x = 31. The step mirrors the
            // kernel to match, so the share for dx = 1 goes to x - 1, still the next cell to be
            // visited.
            const int x = rightward ? i : columns - 1 - i;
            Linear value = work[at(x, y)];
            // The error below is taken from the clamped value: a sum of 1.2 matched to 0.8 passes
            // on 0.2, not 0.4, which stops overshoot building up from cell to cell.
            value.red = std::clamp(value.red, 0.0f, 1.0f);
            value.green = std::clamp(value.green, 0.0f, 1.0f);
            value.blue = std::clamp(value.blue, 0.0f, 1.0f);
            const int index =
                matching == Matching::Perceptual ? NearestByDeltaE(labs, value) : NearestByRgb(rgb, value);
            indices[at(x, y)] = static_cast<std::int16_t>(index);
            if (index == 0) {
                continue; // nothing to pass on without a colour
            }
            const Linear chosen =
                LinearOf(colors.PaletteRed(index, palette), colors.PaletteGreen(index, palette),
                         colors.PaletteBlue(index, palette));
            const Linear error = {value.red - chosen.red, value.green - chosen.green,
                                  value.blue - chosen.blue};
            for (const Weight& w : weights) {
                const int tx = x + w.dx * step;
                if (tx < 0 || tx >= columns) {
                    continue; // past the edge: that share is dropped
                }
                Linear& target = work[at(tx, y + w.dy)];
                target.red += w.share * error.red;
                target.green += w.share * error.green;
                target.blue += w.share * error.blue;
            }
        }
    }
    return indices;
}
