/*
 * Checks that colour counting and the number of colours in use ignore indices outside 1 to 15.
 */
#include "design/ColorCounts.h"

#include <gtest/gtest.h>

TEST(ColorCounts, CountsEachIndexAndSkipsCellsOutsideThePalette) {
    PatternTable pattern;
    pattern.Fill(15);
    pattern(1, 1) = 1;
    pattern(2, 2) = 1;
    pattern(3, 3) = 0;
    pattern(4, 4) = 16;
    const ColorCountTable counts = CountColors(pattern);
    EXPECT_EQ(counts(1), 2);
    EXPECT_EQ(counts(15), 1020);
    int total = 0;
    for (int k = 1; k <= 15; ++k) {
        total += counts(k);
    }
    // 1024 cells less those holding 0 and 16.
    EXPECT_EQ(total, 1022);
    EXPECT_EQ(ColorsInUse(counts), 2);
}
