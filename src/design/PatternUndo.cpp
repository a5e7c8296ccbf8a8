#include "design/PatternUndo.h"

#include "design/SetCell.h"

void SaveUndo(DesignEditor& editor) {
    editor.module.UndoGrid = editor.module.PatternGrid;
    editor.view.undoEnabled = true;
}

void RestoreUndo(DesignEditor& editor) {
    Module1& module = editor.module;
    for (int c = 1; c <= 32; ++c) {
        for (int r = 1; r <= 32; ++r) {
            module.PatternGrid(r, c) = module.UndoGrid(r, c);
            SetCell(editor, c, r, module.UndoGrid(r, c));
        }
    }
    editor.view.undoEnabled = false;
}

void StartNewHistory(DesignViewModel& view) {
    view.undoEnabled = false;
}
