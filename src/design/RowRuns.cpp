/*
 * Splits a pattern row into stretches of equal colour, from left to right, and writes them out as
 * text.
 */
#include "design/RowRuns.h"

std::vector<ColorRun> RowRuns(const PatternTable& pattern, int row) {
    std::vector<ColorRun> runs;
    for (int c = 1; c <= 32; ++c) {
        const int v = pattern(row, c);
        if (runs.empty() || runs.back().color != v) {
            // A run starts at 0 because the increment below counts its first cell too: 7, 7, 4
            // gives counts 2 and 1.
            runs.push_back({0, v});
        }
        ++runs.back().count;
    }
    return runs;
}

std::string RowRunsText(int row, const std::vector<ColorRun>& runs) {
    std::string text = "Row " + std::to_string(row) + ":";
    const char* separator = " ";
    for (const ColorRun& run : runs) {
        text += separator + std::to_string(run.count) + " \xC3\x97 " + std::to_string(run.color);
        separator = ", ";
    }
    return text;
}
