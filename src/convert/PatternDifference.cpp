/*
 * Measures how far a finished pattern lies from the sampled box. Both entry points share one loop:
 * the box's cells and a palette's colours are in CIELAB, and a small callable tells which colour
 * the pattern holds at cell i. The box is converted once for all 16 palettes, each palette once
 * per call or pass.
 */
#include "convert/PatternDifference.h"

#include "convert/CieDe2000.h"
#include "convert/PerceptualMatching.h"

#include <array>

namespace {

// All 15 colours are converted, usable or not, so that colour k is simply at k - 1.
std::array<Lab, 15> PaletteLabs(const ColorTables& colors, int p) {
    std::array<Rgb, 15> palette;
    for (int k = 1; k <= 15; ++k) {
        palette[static_cast<std::size_t>(k - 1)] = {colors.PaletteRed(k, p), colors.PaletteGreen(k, p),
                                                    colors.PaletteBlue(k, p)};
    }
    std::array<Lab, 15> labs;
    LabFromSrgb(palette.data(), labs.data(), palette.size());
    return labs;
}

// The mean over the 1024 cells, in order, of the difference between cell i and the colour the
// pattern holds there.
template <typename IndexOf>
double MeanDifference(const CellLabs& cells, const std::array<Lab, 15>& paletteLabs, IndexOf indexOf) {
    double sum = 0.0;
    for (int i = 0; i < 1024; ++i) {
        // The callable must give 1..15; a 0 for "no colour" has no place in paletteLabs.
        const int k = indexOf(i);
        sum +=
            CieDe2000(cells[static_cast<std::size_t>(i)].exact, paletteLabs[static_cast<std::size_t>(k - 1)]);
    }
    return sum / 1024.0;
}

} // namespace

PaletteScores MeanPatternDifferences(const ColorTables& colors, const Surface& box,
                                     const ConvertedTable& converted) {
    const CellLabs cells = CellLabsOf(box);
    PaletteScores means;
    for (int p = 1; p <= 16; ++p) {
        means(p) = MeanDifference(cells, PaletteLabs(colors, p),
                                  [&](int i) { return converted(i / 32 + 1, i % 32 + 1, p); });
    }
    return means;
}

double MeanPatternDifference(const ColorTables& colors, const CellLabs& cells, const PatternTable& pattern,
                             int palette) {
    return MeanDifference(cells, PaletteLabs(colors, palette),
                          [&](int i) { return pattern(i / 32 + 1, i % 32 + 1); });
}
