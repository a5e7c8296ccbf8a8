/*
 * Checks the packing, distance and shifting of colours, with RrggbbFromPacked and PackedFromRrggbb
 * translating between packed values and the hex form used in the tables.
 */
#include "palette/ColorArithmetic.h"

#include <gtest/gtest.h>

TEST(ColorArithmetic, PacksRedFirstAndSplitsBlueFirst) {
    // Red is the lowest byte: 76 + 185 * 256 + 242 * 65536 = 15907148.
    EXPECT_EQ(PackColor(76, 185, 242), 15907148); // 4CB9F2
    EXPECT_EQ(PackedFromRrggbb(0x4CB9F2), 15907148);
    EXPECT_EQ(SplitColor(15907148), (Rgb{76, 185, 242}));
    EXPECT_EQ(SplitColor(PackedFromRrggbb(0xFFFFFF)), (Rgb{255, 255, 255}));
    EXPECT_EQ(SplitColor(PackedFromRrggbb(0x7CFFFF)), (Rgb{124, 255, 255}));
    EXPECT_EQ(RrggbbFromPacked(15907148), 0x4CB9F2u);
}

TEST(ColorArithmetic, RgbDistanceIsPlainEuclidean) {
    EXPECT_EQ(RgbDistance(10, 20, 30, 10, 20, 30), 0.0);
    EXPECT_DOUBLE_EQ(RgbDistance(0, 0, 0, 255, 255, 255), 441.6729559300637);
    EXPECT_DOUBLE_EQ(RgbDistance(0, 0, 0, 3, 4, 0), 5.0);
    EXPECT_DOUBLE_EQ(RgbDistance(3, 0, 0, 0, 0, 4), 5.0); // channels weigh the same
}

// Each channel wraps by itself with no carry into its neighbour: 0xFF + 100 = 355, less 256 is
// 0x63, and 0x9C + 100 is exactly 256, which gives 0.
TEST(ColorArithmetic, ShiftColorAddsModulo256) {
    struct Case {
        std::uint32_t color;
        std::uint32_t shifted;
    };
    const Case cases[] = {
        {0xFFFFFF, 0x636363}, {0x000000, 0x646464}, {0xFF0000, 0x636464},
        {0x7CFFFF, 0xE06363}, {0x9B9B9B, 0xFFFFFF}, {0x9C9C9C, 0x000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RrggbbFromPacked(ShiftColor(PackedFromRrggbb(c.color), 100)), c.shifted)
            << std::hex << "for " << c.color;
    }
}
