/*
 * Checks how typed option texts become numbers, from the single steps up to the whole settings.
 * NumericValue reads a text, ClampTextBox rewrites it if that number is out of range, and
 * RoundHalfEven makes whole colour parts. ReadDesignSettings is then tested on all the boxes
 * together, and it changes the options passed to it.
 */
#include "design/DesignSettings.h"
#include "design/OptionText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// This is not strtod: blanks are skipped even between digits, so " 1 2 " is 12, and "0x10" stops
// at the x and gives 0. An exponent without digits is dropped, so "2e+" is 2.
TEST(NumericValue, ReadsTheLongestLeadingDecimalNumber) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"12", 12},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {" 1 2 ", 12},
        {"\t7", 7},
        {"-3", -3},
        {"+4", 4},
        {"12.5", 12.5},
        {".5", 0.5},
        {"5.", 5},
        {"-.25x", -0.25},
        {"1e2", 100},
        {"1E-1", 0.1},
        {"2e", 2},
        {"2e+", 2},
        {"1,5", 1},
        {"- 3", -3},
        {"-", 0},
        {".", 0},
        {"100.5", 100.5},
        {"0x10", 0},
        {"1.2.3", 1.2},
        {"1e999", HUGE_VAL},
        {"-1e999", -HUGE_VAL},
        {"1e-999", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumericValue(c.text), c.value) << "for \"" << c.text << "\"";
    }
}

// A text in range keeps its exact spelling. "abc" reads as 0, so it becomes "1" where the minimum
// is 1 but stays "abc" where it is 0. The unrounded number is compared: "255.5" is over 255, and
// "-0.5" is under 0.
TEST(ClampTextBox, RewritesOnlyTextsOutOfRange) {
    struct Case {
        const char* text;
        std::int16_t minimum;
        std::int16_t maximum;
        const char* after;
    };
    const Case cases[] = {
        {"abc", 1, 100, "1"},       {"0", 1, 100, "1"},         {"250", 1, 100, "100"},
        {"abc", 0, 100, "abc"},     {"-3", 0, 100, "0"},        {"300", 0, 255, "255"},
        {"-1", 0, 255, "0"},        {"12abc", 0, 255, "12abc"}, {"12.5", 1, 100, "12.5"},
        {"100.5", 0, 255, "100.5"}, {"255.5", 0, 255, "255"},   {" 7 ", 1, 100, " 7 "},
        {"-0.5", 0, 255, "0"},      {"1e999", 0, 255, "255"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        ClampTextBox(text, c.minimum, c.maximum);
        EXPECT_EQ(text, c.after) << "for \"" << c.text << "\" in " << c.minimum << ".." << c.maximum;
    }
}

TEST(RoundHalfEven, SendsHalvesToTheEvenNeighbour) {
    const std::pair<double, int> cases[] = {{100.5, 100}, {101.5, 102}, {0.5, 0},     {1.5, 2},
                                            {2.5, 2},     {2.4999, 2},  {2.5001, 3},  {-0.5, 0},
                                            {-1.5, -2},   {-2.5, -2},   {254.6, 255}, {30, 30}};
    for (const auto& [value, rounded] : cases) {
        EXPECT_EQ(RoundHalfEven(value), rounded) << "for " << value;
    }
}

TEST(ReadDesignSettings, ClampsEveryBoxAndReadsDoubles) {
    DesignViewOptions o;
    o.CellSide = "12.5";
    o.CellBetween = "abc";
    o.CellFontSize = "0";
    // The two halves show the rounding of colour parts: 100.5 goes down to 100 and 101.5 up to
    // 102. CellSide keeps its 12.5, since sizes aren't rounded.
    o.R = "100.5";
    o.G = "101.5";
    o.B = "12abc";
    o.RD = "300";
    o.GD = "-1";
    o.BD = "7";
    o.Numbers = false;
    o.PrinterFriendly = true;
    o.Quarters = false;
    o.Little = LittleImage::Mix;
    const DesignSettings s = ReadDesignSettings(o);

    EXPECT_EQ(o.CellSide, "12.5");
    EXPECT_EQ(o.CellBetween, "abc");
    EXPECT_EQ(o.CellFontSize, "1");
    EXPECT_EQ(o.B, "12abc");
    // The clamped text is written back into the options, and the settings hold the same figure:
    // "300" becomes "255" here and 255 in the divisor.
    EXPECT_EQ(o.RD, "255");
    EXPECT_EQ(o.GD, "0");
    EXPECT_EQ(s.s, 12.5);
    EXPECT_EQ(s.b, 0);
    EXPECT_EQ(s.f, 1);
    EXPECT_EQ(s.background, PackColor(100, 102, 12));
    EXPECT_EQ(s.divisor, PackColor(255, 0, 7));
    EXPECT_FALSE(s.numbers);
    EXPECT_TRUE(s.printerFriendly);
    EXPECT_FALSE(s.quarters);
    EXPECT_EQ(s.little, LittleImage::Mix);
}

TEST(ReadDesignSettings, DefaultsGiveTheDefaultFigures) {
    DesignViewOptions o;
    const DesignSettings s = ReadDesignSettings(o);
    // The default texts are all in range, so reading them must leave every option as it was.
    EXPECT_EQ(o, DesignViewOptions{});
    EXPECT_EQ(s.s, 12);
    EXPECT_EQ(s.b, 2);
    EXPECT_EQ(s.f, 7);
    EXPECT_EQ(s.background, PackColor(30, 30, 30));
    EXPECT_EQ(s.divisor, PackColor(255, 0, 0));
}

} // namespace
