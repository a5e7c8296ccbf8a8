/*
 * Derives what the previews show from the model: their pixels from Converted and the colour
 * tables, their marks from the palette scores. Choosing a colour set converts nothing again; the
 * cells already converted are painted in the new colours.
 */
#include "app/MainWindowModel.h"

#include "convert/PaletteRanking.h"

void RepaintPreview(const ColorTables& colors, MainWindowModel& main, int palette) {
    Surface& preview = main.Preview(palette);
    for (int row = 1; row <= 32; ++row) {
        for (int col = 1; col <= 32; ++col) {
            // Cells count from 1 and pixels from 0, so row 1, column 32 lands on pixel (31, 0).
            preview.SetPixel(col - 1, row - 1,
                             colors.PaletteColors(main.Converted(row, col, palette), palette));
        }
    }
}

void SelectColorSet(Module1& module, MainWindowModel& main, ColorSet set) {
    // The new colours must be loaded first, as the repaints below read them from module.
    ChooseColorSet(module, set);
    main.SelectedSet = set;
    for (int p = 1; p <= 16; ++p) {
        RepaintPreview(module, main, p);
    }
}

std::vector<int> MarkedPreviews(const MainWindowModel& main, bool markBest) {
    if (!markBest || !main.HasPaletteError) {
        return {};
    }
    const PaletteRank rank = RankPalettes(main.PaletteError);
    return {rank.best, rank.runnerUp};
}
