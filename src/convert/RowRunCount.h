#pragma once
// The work of entering a pattern by hand: the number of colour runs along its rows (a player moves
// along a row and changes colour at the start of each run).

#include "convert/ConversionResult.h"
#include "convert/PerceptualMatching.h"
#include "types/CellBox.h"
#include "types/PatternTable.h"

// Over every row of a box of `size`, cell (x, y) at y * columns + x.
int RowRunCount(const CellIndices& indices, BoxSize size);

// Over the 32 rows of a pattern.
int RowRunCount(const PatternTable& pattern);

// Over the 32 rows of palette `palette`'s pattern in a conversion.
int RowRunCount(const ConvertedTable& converted, int palette);
