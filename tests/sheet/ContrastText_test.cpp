#include "sheet/ContrastText.h"

#include <gtest/gtest.h>

namespace {

TEST(ContrastText, BlackOnLightColoursWhiteOnDarkOnes) {
    constexpr PackedColor kBlack = PackColor(0, 0, 0);
    constexpr PackedColor kWhite = PackColor(255, 255, 255);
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

TEST(ContrastText, TowardsWhiteMixesEachComponent) {
    EXPECT_EQ(TowardsWhite(PackColor(0, 100, 255), 0), PackColor(0, 100, 255));
    EXPECT_EQ(TowardsWhite(PackColor(0, 100, 255), 1), PackColor(255, 255, 255));
    EXPECT_EQ(TowardsWhite(PackColor(0, 100, 255), 0.5), PackColor(128, 178, 255));
}

} // namespace
