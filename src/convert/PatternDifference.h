#pragma once
// How far each palette's pattern lies from the sampled box as the eye sees it: the mean CIEDE2000
// difference over the 1024 cells, whatever rule made the pattern, so that results compare.

#include "convert/ConversionResult.h"
#include "convert/PerceptualMatching.h"
#include "palette/ColorSets.h"
#include "types/PatternTable.h"
#include "types/Surface.h"

// By palette 1..16: the mean over the cells of the difference between the box's colour and the
// palette colour the pattern holds there, by the published formulas.
PaletteScores MeanPatternDifferences(const ColorTables& colors, const Surface& box,
                                     const ConvertedTable& converted);

// The same for one pattern in palette `palette`, the box's 1024 cells given in CIELAB (CellLabsOf).
double MeanPatternDifference(const ColorTables& colors, const CellLabs& cells, const PatternTable& pattern,
                             int palette);
