/*
 * Moves whole patterns between the shown grid, the single copy in UndoGrid and the view's history
 * of older and redo patterns. Undo and redo both store the shown pattern before PutBack overwrites
 * it, and that order must stay. undoEnabled tells whether UndoGrid holds a copy on offer, not
 * merely some old content.
 */
#include "design/PatternUndo.h"

#include "design/SetCell.h"

namespace {

void PutBack(DesignEditor& editor, const PatternTable& pattern) {
    Module1& module = editor.module;
    for (int c = 1; c <= 32; ++c) {
        for (int r = 1; r <= 32; ++r) {
            module.PatternGrid(r, c) = pattern(r, c);
            SetCell(editor, c, r, pattern(r, c));
        }
    }
}

} // namespace

void SaveUndo(DesignEditor& editor) {
    Module1& module = editor.module;
    DesignViewModel& view = editor.view;
    // Two saves without a change between them keep one copy, so the history gains no step that
    // would seem to do nothing.
    if (view.undoEnabled && module.UndoGrid != module.PatternGrid) {
        view.history.PushOlder(module.UndoGrid);
    }
    module.UndoGrid = module.PatternGrid;
    view.undoEnabled = true;
    view.history.ForgetRedo();
}

void RestoreUndo(DesignEditor& editor) {
    Module1& module = editor.module;
    DesignViewModel& view = editor.view;
    view.history.PushRedo(module.PatternGrid);
    const PatternTable copy = module.UndoGrid; // SetCell must not read a table being replaced
    PutBack(editor, copy);
    if (std::optional<PatternTable> older = view.history.PopOlder()) {
        module.UndoGrid = *older;
    } else {
        view.undoEnabled = false;
    }
}

void RestoreRedo(DesignEditor& editor) {
    Module1& module = editor.module;
    DesignViewModel& view = editor.view;
    const std::optional<PatternTable> redo = view.history.PopRedo();
    if (!redo) {
        return;
    }
    if (view.undoEnabled) {
        // The redo list is not cleared here, unlike in SaveUndo, so several redos can follow one
        // another.
        view.history.PushOlder(module.UndoGrid);
    }
    module.UndoGrid = module.PatternGrid;
    view.undoEnabled = true;
    PutBack(editor, *redo);
}

void StartNewHistory(DesignViewModel& view) {
    view.undoEnabled = false;
    view.history.Clear();
}
