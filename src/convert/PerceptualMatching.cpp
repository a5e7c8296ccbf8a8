/*
 * Matches every cell of a box to its nearest palette colour by CIEDE2000. PerceptualPaletteOf and
 * CellLabsOf prepare the two sides in CIELAB, so MatchPerceptually only compares and adds up. The
 * cells' order, y * columns + x, must agree with the size given for the sums, which file each
 * difference by cell number.
 */
#include "convert/PerceptualMatching.h"

#include "convert/ScoreSums.h"

PerceptualPalette PerceptualPaletteOf(const PalettesInForce& palettes, int palette) {
    const ColorTables& tables = palettes.colors;
    PerceptualPalette usable;
    std::array<Rgb, 15> colors;
    for (int k = 1; k <= 15; ++k) {
        if (palettes.Usable(k, palette)) {
            // Usable colours are packed without gaps: if only 2 and 5 are usable, they take
            // positions 0 and 1, and indices holds 2, 5 to lead back to the colour numbers.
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
    return CellLabsOf(CellBoxOf(box));
}

CellLabs CellLabsOf(const CellBox& box) {
    const int columns = box.Size().columns;
    std::vector<Rgb> colors(static_cast<std::size_t>(box.CellCount()));
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const int cell = static_cast<int>(i);
        // In a 64-column box, cell 65 is x = 1, y = 1.
        colors[i] = SplitColor(box.Cell(cell % columns, cell / columns));
    }
    std::vector<Lab> labs(colors.size());
    LabFromSrgb(colors.data(), labs.data(), labs.size());
    CellLabs cells(labs.size());
    for (std::size_t i = 0; i < labs.size(); ++i) {
        cells[i] = LabOne::Of(labs[i]);
    }
    return cells;
}

PaletteChoice MatchPerceptually(const CellLabs& cells, const PerceptualPalette& palette, BoxSize size) {
    PaletteChoice choice;
    choice.index.assign(cells.size(), 0);
    ScoreSums sums(size);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const NearestColor nearest = NearestOf(cells[i], palette.lanes, palette.count);
        // A negative position means no colour was found: the index stays 0 and the fixed penalty
        // still counts towards the score.
        if (nearest.position < 0) {
            sums.Add(static_cast<int>(i), kNoColorDeltaE);
            continue;
        }
        choice.index[i] =
            static_cast<std::int16_t>(palette.indices[static_cast<std::size_t>(nearest.position)]);
        sums.Add(static_cast<int>(i), nearest.deltaE);
    }
    choice.score = sums.Total();
    choice.tileScores = sums.Tiles();
    return choice;
}
