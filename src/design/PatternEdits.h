#pragma once
// The buttons that change the whole pattern at once: "&Clear" and the two mirrors.

#include "design/DesignEditor.h"

// With a drawing colour (> 0): the undo copy, then every cell in that colour, column by column.
// In every case "Single" is chosen afterwards, which forgets a started line.
void ClearPattern(DesignEditor& editor);

// Flips the pattern left to right (column 1 swaps with 32) / top to bottom (row 1 with 32), through
// SetCell, with no undo copy.
void MirrorHorizontally(DesignEditor& editor);
void MirrorVertically(DesignEditor& editor);
