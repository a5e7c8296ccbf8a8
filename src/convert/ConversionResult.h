#pragma once
// What converting a box into all 16 palettes gives: each palette's pattern and score, and the two
// palettes that fit best.

#include "convert/PaletteRanking.h"
#include "types/PatternTable.h"
#include "types/Table.h"

#include <cstdint>
#include <string>

using ConvertedTable = Table3<std::int16_t, 32, 32, 16>; // colour index by (row, column, palette)
using PaletteScores = Table1<double, 16>;                // by palette; lower is better

struct ConversionResult {
    ConvertedTable converted;
    PaletteScores scores;
    PaletteRank rank;
    std::string bestText; // "I think the most accurate palette would be B or S."

    // Palette p's pattern, rows from the top.
    PatternTable Pattern(int palette) const;
};

// What a conversion's cells start from: a palette with no usable colour leaves its cells as they
// were, and at start every cell holds colour 15.
ConvertedTable StartingConversion();
