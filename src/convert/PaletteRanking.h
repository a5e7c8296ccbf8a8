#pragma once
// Names the two palettes whose results lie nearest to the picture.

#include "types/Table.h"

#include <string>

struct PaletteRank {
    int best = 1;
    int runnerUp = 2;
    bool operator==(const PaletteRank&) const = default;
};

// Strict comparisons over palettes 1..16 in order, so equal scores rank the lower number first.
PaletteRank RankPalettes(const Table1<double, 16>& paletteError);

// "I think the most accurate palette would be B or S."
std::string BestPaletteMessage(const PaletteRank& rank);
