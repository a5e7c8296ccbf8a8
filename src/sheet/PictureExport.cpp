/*
 * Checks export options and renders a pattern into a square pixel buffer, one block per cell.
 * Rendering does not check the options itself, so callers ask ExportOptionsFault first.
 */
#include "sheet/PictureExport.h"

#include <algorithm>

bool GridFitsScale(int scale) {
    return scale >= 2;
}

std::optional<std::string> ExportOptionsFault(const ExportOptions& options) {
    if (options.scale < 1 || options.scale > kMaxExportScale) {
        return "the scale is a whole number from 1 to " + std::to_string(kMaxExportScale);
    }
    if (options.grid && !GridFitsScale(options.scale)) {
        return "grid lines need a scale of 2 or more";
    }
    return std::nullopt;
}

ExportedPicture RenderExportPicture(const SheetSource& source, const ExportOptions& options) {
    const int scale = options.scale;
    const int line = options.grid ? 1 : 0;
    const int pitch = scale + line;
    // Scale 8 with a grid gives a pitch of 9 and a side of 32 * 9 + 1 = 289; the extra line closes
    // the far edge.
    const int side = 32 * pitch + line;
    // Everything starts in the grid colour; the lines are simply what the cells leave uncovered.
    ExportedPicture picture{
        side, side, std::vector<PackedColor>(static_cast<std::size_t>(side) * side, kExportGridColor)};
    for (int r = 1; r <= 32; ++r) {
        for (int c = 1; c <= 32; ++c) {
            const PackedColor color = CellColor(source, r, c);
            const int left = (c - 1) * pitch + line;
            const int top = (r - 1) * pitch + line;
            for (int y = top; y < top + scale; ++y) {
                PackedColor* row = picture.pixels.data() + static_cast<std::size_t>(y) * side;
                std::fill(row + left, row + left + scale, color);
            }
        }
    }
    return picture;
}
