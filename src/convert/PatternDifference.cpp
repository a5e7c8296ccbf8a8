#include "convert/PatternDifference.h"

#include "convert/CieDe2000.h"
#include "convert/PerceptualMatching.h"

#include <array>

PaletteScores MeanPatternDifferences(const ColorTables& colors, const Surface& box,
                                     const ConvertedTable& converted) {
    const CellLabs cells = CellLabsOf(box);
    PaletteScores means;
    for (int p = 1; p <= 16; ++p) {
        std::array<Rgb, 15> palette;
        for (int k = 1; k <= 15; ++k) {
            palette[static_cast<std::size_t>(k - 1)] = {colors.PaletteRed(k, p), colors.PaletteGreen(k, p),
                                                        colors.PaletteBlue(k, p)};
        }
        std::array<Lab, 15> paletteLabs;
        LabFromSrgb(palette.data(), paletteLabs.data(), palette.size());
        double sum = 0.0;
        for (int i = 0; i < 1024; ++i) {
            const int k = converted(i / 32 + 1, i % 32 + 1, p);
            sum += CieDe2000(cells[static_cast<std::size_t>(i)].exact,
                             paletteLabs[static_cast<std::size_t>(k - 1)]);
        }
        means(p) = sum / 1024.0;
    }
    return means;
}
