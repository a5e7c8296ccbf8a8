#pragma once
// "Clean up stray cells", after conversion: fewer colour changes to enter by hand for a small loss of
// likeness. A cell whose colour differs from all of its four neighbours takes the colour most of
// them share, and a run along a row shorter than the shortest kept merges into the run on its left
// or right; the cheapest changes for each run saved come first, and the changes stop where the
// pattern's difference from the box (summed CIEDE2000 over the cells, whatever rule matched them)
// would rise by more than the cap.

#include "convert/PerceptualMatching.h"
#include "palette/ColorSets.h"
#include "types/CellBox.h"

// The rise in the difference the clean-up may cost, as a share of the difference before it.
inline constexpr double kCleanUpCap = 0.03;

// The shortest run the menu's "Clean up stray cells" keeps (bench/picture_quality measures others).
inline constexpr int kMenuCleanUpRun = 3;

// Cleans palette `palette`'s pattern `indices` of the box whose cells are `cells` (in CIELAB, as
// CellLabsOf gives them), in place. Runs shorter than `shortestRun` merge (1: only stray cells are
// cleaned; 0: nothing changes). Cells at 0 (no usable colour) and palettes with fewer than two usable
// colours are left alone.
void CleanUpStrayCells(CellIndices& indices, const CellLabs& cells, BoxSize size,
                       const PerceptualPalette& palette, int shortestRun, double cap = kCleanUpCap);
