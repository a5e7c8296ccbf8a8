/*
 * Checks the choice of black or white text for a background, the contrast ratio between two
 * colours and the mixing of a colour with white.
 */
#include "sheet/ContrastText.h"

#include <gtest/gtest.h>

namespace {

TEST(ContrastText, BlackOnLightColoursWhiteOnDarkOnes) {
    constexpr PackedColor kBlack = PackColor(0, 0, 0);
    constexpr PackedColor kWhite = PackColor(255, 255, 255);
    // By the ratio, 0x777777 stands at 4.69 to black and 21 / 4.69 = 4.48 to white, so black reads
    // better; 0x757575 is just dark enough to turn that round.
    const struct {
        std::uint32_t rrggbb;
        PackedColor text;
    } cases[] = {
        {0xFFFFFF, kBlack}, {0x000000, kWhite}, {0xFFFF00, kBlack}, {0x0000FF, kWhite}, {0xFF0000, kBlack},
        {0x1000FF, kWhite}, {0x000021, kWhite}, {0x9C9C9C, kBlack}, {0x7B00AD, kWhite}, {0x29EF7B, kBlack},
        {0x777777, kBlack}, {0x757575, kWhite}, // the turn lies between these two greys
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ContrastTextColor(PackedFromRrggbb(c.rrggbb)), c.text) << std::hex << c.rrggbb;
    }
}

TEST(ContrastText, TheContrastRatioRunsFromOneForEqualColoursToTwentyOneForBlackAndWhite) {
    // The first two rows swap the same pair, as the order of the arguments must not matter.
    const struct {
        std::uint32_t a;
        std::uint32_t b;
        double ratio;
    } cases[] = {
        {0x000000, 0xFFFFFF, 21.0}, {0xFFFFFF, 0x000000, 21.0}, {0x4F6277, 0x4F6277, 1.0},
        {0x777777, 0x000000, 4.69}, {0xFF0000, 0xFFFFFF, 4.0},  {0x000021, 0x000000, 1.02},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(ContrastRatio(PackedFromRrggbb(c.a), PackedFromRrggbb(c.b)), c.ratio, 0.01)
            << std::hex << c.a << " " << c.b;
    }
}

TEST(ContrastText, TowardsWhiteMixesEachComponent) {
    EXPECT_EQ(TowardsWhite(PackColor(0, 100, 255), 0), PackColor(0, 100, 255));
    EXPECT_EQ(TowardsWhite(PackColor(0, 100, 255), 1), PackColor(255, 255, 255));
    // Halves round up: (0 + 255) / 2 = 127.5 gives 128 and (100 + 255) / 2 = 177.5 gives 178.
    EXPECT_EQ(TowardsWhite(PackColor(0, 100, 255), 0.5), PackColor(128, 178, 255));
}

} // namespace
