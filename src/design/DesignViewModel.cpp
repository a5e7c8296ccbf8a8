/*
 * Gives a new view its fixed control sizes and gathers edited cells into one block to repaint.
 */
#include "design/DesignViewModel.h"

#include <algorithm>

// The block starts inverted (33 and 0), so the first cell sets all four limits. Cells (1, 1) and
// (32, 32) together mark the whole grid.
void ScreenDamage::AddCell(int row, int column) {
    firstRow = std::min(firstRow, row);
    lastRow = std::max(lastRow, row);
    firstColumn = std::min(firstColumn, column);
    lastColumn = std::max(lastColumn, column);
}

DesignViewModel::DesignViewModel() {
    constexpr double kHeights[kToolControlCount] = {13, 13, 13, 33, 33, 25, 25, 25, 33, 25, 25};
    for (int i = 0; i < kToolControlCount; ++i) {
        const double width = i < 3 ? 57 : 65;
        tools[static_cast<std::size_t>(i)] = {0, 0, width, kHeights[i], true};
    }
    // "&Undo" and "Redo" share the column's width, a small gap between them.
    ControlPlace& undo = Tool(ToolControl::cmdUndo);
    // (65 - 3) / 2 leaves 31 pixels for each button.
    undo.width = (undo.width - kUndoRedoGap) / 2;
    cmdRedo = {0, 0, undo.width, undo.height, true};
    for (auto& preview : picTureDT) {
        preview.image.Fill(kWhite);
    }
    picTureDT[1].place.visible = picTureDT[2].place.visible = picTureDT[3].place.visible = false;
    lblHorizLine.place.visible = lblVertLine.place.visible = true;
}
