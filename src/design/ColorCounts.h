#pragma once
// How many cells of a pattern take each colour of its palette.

#include "types/PatternTable.h"
#include "types/Table.h"

using ColorCountTable = Table1<int, 15>; // cells by colour index 1..15

// Cells whose index lies outside 1..15 are no colour of the palette and are not counted.
ColorCountTable CountColors(const PatternTable& pattern);

// How many of the 15 colours take at least one cell.
int ColorsInUse(const ColorCountTable& counts);
