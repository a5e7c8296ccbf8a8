/*
 * Pins the text form of a pattern: 1024 hex digits, one per cell, row by row from cell (1, 1).
 */
#include "types/PatternText.h"

#include <gtest/gtest.h>

TEST(PatternText, WritesRowsFromTheTopAndReadsThemBack) {
    PatternTable pattern;
    pattern.Fill(15);
    pattern(1, 1) = 10;
    pattern(1, 2) = 3;
    pattern(2, 1) = 1;
    pattern(32, 32) = 2;
    const std::string text = PatternToHex(pattern);
    ASSERT_EQ(text.size(), 1024u);
    EXPECT_EQ(text.substr(0, 3), "A3F");
    // Row 1 takes indices 0 to 31, so this is cell (2, 1).
    EXPECT_EQ(text[32], '1');
    EXPECT_EQ(text.back(), '2');
    const auto back = PatternFromHex(text);
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == pattern);
}

TEST(PatternText, RejectsWrongLengthsAndNonDigits) {
    EXPECT_FALSE(PatternFromHex(std::string(1023, 'F')));
    EXPECT_FALSE(PatternFromHex(std::string(1025, 'F')));
    // Lower case is accepted.
    std::string bad(1024, 'f');
    EXPECT_TRUE(PatternFromHex(bad));
    bad[500] = 'g';
    EXPECT_FALSE(PatternFromHex(bad));
}
