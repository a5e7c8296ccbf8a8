/*
 * Splits one pattern row into runs of equal colour and checks both the runs and their text. Each
 * case is written into row 12 of a fresh pattern, read back with RowRuns and, where a text is
 * given, passed on to RowRunsText.
 */
#include "design/RowRuns.h"

#include <gtest/gtest.h>

namespace {

struct RowCase {
    const char* what;
    std::vector<int> cells; // the first cells of the row; the rest repeat the last one
    std::vector<ColorRun> runs;
    // Null where only the runs are compared.
    const char* text;
};

TEST(RowRuns, ARowReadsAsItsRunsLeftToRight) {
    std::vector<int> alternating;
    std::vector<ColorRun> alternatingRuns;
    for (int c = 1; c <= 32; ++c) {
        alternating.push_back(c % 2 + 1);
        alternatingRuns.push_back({1, c % 2 + 1});
    }
    // 31 equal cells and a different last one: the final run has to be closed by the end of the
    // row, not by a change of colour.
    std::vector<int> lastDiffers(31, 5);
    lastDiffers.push_back(6);
    const RowCase cases[] = {
        {"one colour", {15}, {{32, 15}}, "Row 12: 32 \xC3\x97 15"},
        {"runs as a player moves along",
         {15, 15, 15, 15, 2, 2, 2, 9, 4},
         {{4, 15}, {3, 2}, {1, 9}, {24, 4}},
         "Row 12: 4 \xC3\x97 15, 3 \xC3\x97 2, 1 \xC3\x97 9, 24 \xC3\x97 4"},
        {"a single last cell", lastDiffers, {{31, 5}, {1, 6}}, nullptr},
        {"no two neighbours alike", alternating, alternatingRuns, nullptr},
    };
    for (const RowCase& rc : cases) {
        PatternTable pattern;
        pattern.Fill(1);
        for (int c = 1; c <= 32; ++c) {
            const auto i = static_cast<std::size_t>(c - 1);
            // A short list is stretched with its last value: nine cells ending in 4 fill columns 9
            // to 32, which makes the run of 24.
            pattern(12, c) = static_cast<std::int16_t>(i < rc.cells.size() ? rc.cells[i] : rc.cells.back());
        }
        const std::vector<ColorRun> runs = RowRuns(pattern, 12);
        EXPECT_EQ(runs, rc.runs) << rc.what;
        int total = 0;
        for (const ColorRun& run : runs) {
            total += run.count;
        }
        EXPECT_EQ(total, 32) << rc.what;
        if (rc.text) {
            EXPECT_EQ(RowRunsText(12, runs), rc.text) << rc.what;
        }
    }
}

TEST(RowRuns, OtherRowsDoNotLeakIn) {
    PatternTable pattern;
    pattern.Fill(3);
    // These are the cells just before and just after row 12 in reading order, where a run could
    // spill over a row edge.
    pattern(11, 32) = 7;
    pattern(13, 1) = 7;
    EXPECT_EQ(RowRuns(pattern, 12), (std::vector<ColorRun>{{32, 3}}));
    EXPECT_EQ(RowRuns(pattern, 13), (std::vector<ColorRun>{{1, 7}, {31, 3}}));
}

} // namespace
