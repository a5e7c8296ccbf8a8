/*
 * Turns one stored entry into what the window displays, looking up each unpacked cell's colour by
 * its value and the entry's palette; a row out of range leaves the model as it was.
 */
#include "collection/CollectionWindowModel.h"

#include "collection/PatternName.h"
#include "collection/PatternPacking.h"

void ShowSelectedEntry(const Module1& module, CollectionWindowModel& model, int s) {
    if (s < 0 || s > module.AcsLast) {
        return;
    }
    const PatternRecord& entry = module.AcsEntries[static_cast<std::size_t>(s)];
    model.NameText = TrimmedNameText(entry.Name);
    const PatternTable cells = UnpackPattern(entry.Bitmap);
    const bool paletteValid = entry.Palette >= 1 && entry.Palette <= 16;
    for (int row = 1; row <= 32; ++row) {
        for (int col = 1; col <= 32; ++col) {
            const int color = cells(row, col);
            // Every entry is valid when added or loaded; this only keeps the tables' bounds.
            const bool valid = paletteValid && color >= 1 && color <= 15;
            // Cells count from 1 and pixels from 0: row 1, column 32 lands on x 31, y 0.
            model.Preview.SetPixel(col - 1, row - 1, valid ? module.PaletteColors(color, entry.Palette) : 0);
        }
    }
}
