#pragma once
// A row read out as a player enters it in the game, moving along the row: runs of one colour, left
// to right, each as how many cells and which colour.

#include "types/PatternTable.h"

#include <string>
#include <vector>

struct ColorRun {
    int count = 0;
    int color = 0;
    bool operator==(const ColorRun&) const = default;
};

// The runs of row `row` (1..32), left to right; they add up to 32 cells.
std::vector<ColorRun> RowRuns(const PatternTable& pattern, int row);

// "Row 12: 4 × 15, 3 × 2, 1 × 9" (UTF-8): count × colour for each run.
std::string RowRunsText(int row, const std::vector<ColorRun>& runs);
