/*
 * Rewrites all 1024 cells through SetCell, either with one colour or with their own mirror image.
 * Clearing saves its own undo copy, while a caller that wants a mirror flip to be undoable must
 * call SaveUndo first.
 */
#include "design/PatternEdits.h"

#include "design/PaintTools.h"
#include "design/PatternUndo.h"
#include "design/SetCell.h"

#include <array>

void ClearPattern(DesignEditor& editor) {
    const int color = editor.module.SelectedColor;
    if (color > 0) {
        SaveUndo(editor);
        for (int c = 1; c <= 32; ++c) {
            for (int r = 1; r <= 32; ++r) {
                SetCell(editor, c, r, color);
            }
        }
    }
    ChooseTool(editor.view, PaintTool::Single);
}

void MirrorHorizontally(DesignEditor& editor) {
    // Each row is read in full before it is written; without the buffer, columns 17 to 32 would
    // read cells already replaced by the first half.
    std::array<std::int16_t, 33> buffer{}; // positions 1..32
    for (int r = 1; r <= 32; ++r) {
        for (int c = 1; c <= 32; ++c) {
            buffer[static_cast<std::size_t>(c)] = editor.module.PatternGrid(r, c);
        }
        for (int c = 1; c <= 32; ++c) {
            SetCell(editor, c, r, buffer[static_cast<std::size_t>(33 - c)]);
        }
    }
}

void MirrorVertically(DesignEditor& editor) {
    std::array<std::int16_t, 33> buffer{};
    for (int c = 1; c <= 32; ++c) {
        for (int r = 1; r <= 32; ++r) {
            buffer[static_cast<std::size_t>(r)] = editor.module.PatternGrid(r, c);
        }
        for (int r = 1; r <= 32; ++r) {
            // Row 1 takes the value of row 32, row 2 that of row 31, and so on.
            SetCell(editor, c, r, buffer[static_cast<std::size_t>(33 - r)]);
        }
    }
}
