/*
 * Writes a cell into the previews as a 0-based pixel; cell (1, 1) is pixel (0, 0).
 */
#include "design/SmallPreviews.h"

void WritePreviewPixel(std::array<PreviewModel, 4>& previews, LittleImage little, int row, int column,
                       PackedColor color) {
    const int x = column - 1;
    const int y = row - 1;
    previews[0].image.SetPixel(x, y, color);
    if (little == LittleImage::Four) {
        previews[1].image.SetPixel(x, y, color);
        previews[2].image.SetPixel(x, y, color);
        previews[3].image.SetPixel(x, y, color);
    } else if (little == LittleImage::Mix) {
        // 31 minus the coordinate mirrors it within 32 pixels: column 3 has x = 2 and lands at 29.
        previews[1].image.SetPixel(31 - x, y, color);
        previews[2].image.SetPixel(x, 31 - y, color);
        previews[3].image.SetPixel(31 - x, 31 - y, color);
    }
}
