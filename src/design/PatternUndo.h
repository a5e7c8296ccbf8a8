#pragma once
// The one-step undo copy of the pattern and the "&Undo" button that offers it.

#include "design/DesignEditor.h"

// Copies PatternGrid into UndoGrid and enables "&Undo".
void SaveUndo(DesignEditor& editor);

// Puts UndoGrid back cell by cell through SetCell, column by column, and disables "&Undo".
// UndoGrid itself stays; the cells show in the palette current now.
void RestoreUndo(DesignEditor& editor);

// A pattern loaded into the view (a result, a collection entry) starts a new history: the copy
// belongs to the pattern shown before, so "&Undo" is no longer offered until the next edit.
void StartNewHistory(DesignViewModel& view);
