#pragma once
// The one way to change a single cell: PatternGrid, the cell's label and the small previews in step.

#include "design/DesignEditor.h"

// Sets cell (row, column) to colour index v; the column comes first. The screen is not touched:
// the cell and the previews are marked in the view's damage, to be shown once per operation.
void SetCell(DesignEditor& editor, int column, int row, int v);
