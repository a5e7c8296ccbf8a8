/*
 * Checks the state a run begins with and what changing the colour set does to it. Start-up fills
 * the shared module and the main window's model; each preview pixel shows its converted index as a
 * colour of the chosen set, so a set can change without converting the picture again.
 */
#include "app/StartUp.h"

#include <gtest/gtest.h>

namespace {

// Both members are built before the constructor body hands them to start-up. The random source
// yields 0.25, so a test can recognise it in the module.
struct Started {
    Module1 module;
    MainWindowModel main;
    Started() { RunStartUp(module, main, std::make_unique<FixedSequenceRandom>(std::vector<float>{0.25f})); }
};

TEST(StartUp, LeavesTheSharedStateAsEveryRunBegins) {
    Started s;
    // An empty collection has -1 as its last index yet still holds one blank record.
    EXPECT_EQ(s.module.AcsLast, -1);
    ASSERT_EQ(s.module.AcsEntries.size(), 1u);
    EXPECT_EQ(s.module.AcsEntries[0], PatternRecord{});
    EXPECT_EQ(s.module.SelectedColor, 15);
    EXPECT_EQ(s.module.CurrentPalette, 0);
    EXPECT_FLOAT_EQ(s.module.Rnd(), 0.25f);
    EXPECT_FALSE(s.main.HasPaletteError);
    EXPECT_EQ(s.main.SelectedSet, ColorSet::VendrickNew);
    for (int p = 1; p <= 16; ++p) {
        for (int k = 1; k <= 15; ++k) {
            EXPECT_EQ(s.module.ColorValid(k, p), -1);
            EXPECT_EQ(s.module.PaletteColors(k, p), ColorSetEntry(ColorSet::VendrickNew, k, p));
        }
        for (int r = 1; r <= 32; ++r) {
            for (int c = 1; c <= 32; ++c) {
                ASSERT_EQ(s.main.Converted(r, c, p), 15);
                ASSERT_EQ(s.module.PatternGrid(r, c), 0);
                ASSERT_EQ(s.module.UndoGrid(r, c), 0);
            }
        }
    }
}

TEST(StartUp, EachPreviewIsOneSquareOfColour15OfItsPalette) {
    Started s;
    // Entry 0 is only a filler, so that the palette number 1 to 16 can index the array directly.
    const std::uint32_t expected[17] = {0,        0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                        0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                        0x8400AD, 0x21424A, 0x000000, 0x000000, 0xFFFFFF};
    for (int p = 1; p <= 16; ++p) {
        Surface solid;
        solid.Fill(PackedFromRrggbb(expected[p]));
        EXPECT_EQ(s.main.Preview(p), solid) << "preview " << p;
    }
}

TEST(StartUp, ChoosingASetRepaintsFromUnchangedIndicesOnly) {
    Started s;
    // Table rows and columns count from 1 and surface pixels from 0, so entry 1, 1 of palette 3 is
    // read back below at pixel 0, 0 and entry 32, 32 of palette 16 at pixel 31, 31.
    s.main.Converted(1, 1, 3) = 12;
    s.main.Converted(32, 32, 16) = 1;
    s.module.ColorValid(4, 7) = 0;
    s.main.BestText = "I think the most accurate palette would be 3 or 5.";
    const ConvertedTable converted = s.main.Converted;
    const Surface original = s.main.Original;

    SelectColorSet(s.module, s.main, ColorSet::Orvane);

    EXPECT_TRUE(s.main.Converted == converted);
    EXPECT_TRUE(s.main.Original == original);
    EXPECT_EQ(s.module.ColorValid(4, 7), 0);
    EXPECT_EQ(s.main.BestText, "I think the most accurate palette would be 3 or 5.");
    EXPECT_EQ(RrggbbFromPacked(s.main.Preview(3).Pixel(0, 0)), 0x7F2C9Eu); // Orvane palette 3 colour 12
    EXPECT_EQ(RrggbbFromPacked(s.main.Preview(3).Pixel(1, 0)), 0xFDFEFEu); // colour 15 of palette 3
    EXPECT_EQ(RrggbbFromPacked(s.main.Preview(16).Pixel(31, 31)), 0xFF8190u);
}

} // namespace
