#pragma once
// The one-step undo copy of the pattern and the "&Undo" button that offers it.

#include "design/DesignEditor.h"

// Copies PatternGrid into UndoGrid and enables "&Undo".
void SaveUndo(DesignEditor& editor);

// Puts UndoGrid back cell by cell through SetCell, column by column, and disables "&Undo".
// UndoGrid itself stays; the cells show in the palette current now.
void RestoreUndo(DesignEditor& editor);
