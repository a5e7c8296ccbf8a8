/*
 * Makes one palette's layer of the conversion result the current pattern, copying it cell by cell
 * under an emptied name.
 */
#include "design/OpenResult.h"

void OpenResult(Module1& module, const ConvertedTable& converted, int palette) {
    module.CurrentPalette = static_cast<std::int16_t>(palette);
    module.PatternName.clear();
    for (int r = 1; r <= 32; ++r) {
        for (int c = 1; c <= 32; ++c) {
            module.PatternGrid(r, c) = converted(r, c, palette);
        }
    }
}
