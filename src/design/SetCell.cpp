#include "design/SetCell.h"

#include "design/CellStyle.h"
#include "design/SmallPreviews.h"

void SetCell(DesignEditor& editor, int column, int row, int v) {
    Module1& module = editor.module;
    DesignViewModel& view = editor.view;
    const std::optional<PackedColor> color = PaletteColorOf(module, v, module.CurrentPalette);

    module.PatternGrid(row, column) = static_cast<std::int16_t>(v);
    const bool ticked = v >= 1 && v <= 15 && view.LegendTicked(v);
    // Styled as the last refresh styled every cell, so that a shown caption and the tooltip always
    // read the cell's own value, whatever the style.
    StyleCellAtRefresh(view.lblCell(CellNumber(row, column)), v, color, ticked, view.styledBy);
    WritePreviewPixel(view.picTureDT, editor.options.little, row, column, color.value_or(kWhite));
    view.copyAlong.progress.CellSet(row, column, v);
    view.damage.AddCell(row, column);
    view.damage.previews = true;
}
