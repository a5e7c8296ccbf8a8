#include "convert/PerceptualMatching.h"

PerceptualPalette PerceptualPaletteOf(const PalettesInForce& palettes, int palette) {
    const ColorTables& tables = palettes.colors;
    PerceptualPalette usable;
    std::array<Rgb, 15> colors;
    for (int k = 1; k <= 15; ++k) {
        if (palettes.Usable(k, palette)) {
            const auto n = static_cast<std::size_t>(usable.count++);
            colors[n] = {tables.PaletteRed(k, palette), tables.PaletteGreen(k, palette),
                         tables.PaletteBlue(k, palette)};
            usable.indices[n] = k;
        }
    }
    std::array<Lab, 15> labs;
    LabFromSrgb(colors.data(), labs.data(), static_cast<std::size_t>(usable.count));
    usable.lanes = LabLanes::Of(labs.data(), usable.count);
    return usable;
}

CellLabs CellLabsOf(const Surface& box) {
    std::array<Rgb, kPatternCells> colors;
    for (int i = 0; i < kPatternCells; ++i) {
        colors[static_cast<std::size_t>(i)] = SplitColor(box.Pixel(i % 32, i / 32));
    }
    std::array<Lab, kPatternCells> labs;
    LabFromSrgb(colors.data(), labs.data(), labs.size());
    CellLabs cells;
    for (std::size_t i = 0; i < labs.size(); ++i) {
        cells[i] = LabOne::Of(labs[i]);
    }
    return cells;
}

PaletteChoice MatchPerceptually(const CellLabs& cells, const PerceptualPalette& palette) {
    PaletteChoice choice;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const NearestColor nearest = NearestOf(cells[i], palette.lanes, palette.count);
        if (nearest.position < 0) {
            choice.score += kNoColorDeltaE;
            continue;
        }
        choice.index[i] =
            static_cast<std::int16_t>(palette.indices[static_cast<std::size_t>(nearest.position)]);
        choice.score += nearest.deltaE;
    }
    return choice;
}
