#pragma once
// The undo copy of the pattern, the history behind it, and the "&Undo" and "Redo" buttons that
// offer them. The copy in UndoGrid is what the next Undo brings back; older copies wait in the
// view's history and take its place in turn.

#include "design/DesignEditor.h"

// Copies PatternGrid into UndoGrid and enables "&Undo". A copy still offered goes into the history
// first, unless it is the same pattern, so that one Undo never brings back what is shown; what was
// undone can no longer be redone.
void SaveUndo(DesignEditor& editor);

// Puts UndoGrid back cell by cell through SetCell, column by column; the cells show in the palette
// current now. The pattern it replaces can be redone. The next older copy, if any, becomes
// UndoGrid and "&Undo" stays enabled; without one UndoGrid stays and "&Undo" is disabled.
void RestoreUndo(DesignEditor& editor);

// Puts back the pattern the last Undo replaced, the pattern shown now becoming the undo copy.
// Nothing when there is nothing to redo.
void RestoreRedo(DesignEditor& editor);

// A pattern loaded into the view (a result, a collection entry) starts a new history: the copies
// belong to the pattern shown before, so neither Undo nor Redo is offered until the next edit.
void StartNewHistory(DesignViewModel& view);
