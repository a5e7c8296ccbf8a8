// The mural window's rules: its palette choices, notes, ranking and where a point of the preview lies.
#include "mural/MuralWindowModel.h"

#include <gtest/gtest.h>

namespace {

// The 18 choices are the two automatic rules followed by palettes 1 to 16, so palette p sits at
// index p + 1: index 2 is palette 1 and index 17 is palette 16.
TEST(MuralWindowModel, PaletteChoicesRoundTripInTheirListedOrder) {
    const std::vector<std::string> choices = MuralPaletteChoices();
    ASSERT_EQ(choices.size(), 18u);
    EXPECT_EQ(choices[0], "Shared: best for the whole mural");
    EXPECT_EQ(choices[1], "Each tile its own");
    EXPECT_EQ(choices[17], "Palette 16");
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(MuralPaletteChoiceIndex(MuralPaletteOfChoice(i)), i);
    }
    EXPECT_EQ(MuralPaletteOfChoice(2), (MuralPalette{MuralPaletteRule::Chosen, 1}));
    EXPECT_EQ(MuralPaletteOfChoice(1).rule, MuralPaletteRule::EachTile);
}

TEST(MuralWindowModel, NotesSayWhenEdgesMayShowAndWhenOnePlayersSlotsAreTooFew) {
    const std::string edges = "Each tile takes the palette that suits it best, so colours may not match "
                              "across the edges between tiles.";
    struct Case {
        MuralSize size;
        MuralPaletteRule rule;
        std::string notes;
    };
    // The two notes are independent. The edge note depends only on the rule, the slot note only on
    // columns times rows exceeding 8; when both apply, the edge note comes first and a line break
    // parts them.
    const Case cases[] = {
        {{2, 2}, MuralPaletteRule::Shared, ""},
        {{4, 2}, MuralPaletteRule::Chosen, ""}, // 8 designs: one player's slots
        {{3, 3},
         MuralPaletteRule::Shared,
         "One player holds 8 designs in the game: these 9 need more than one player's design slots."},
        {{2, 1}, MuralPaletteRule::EachTile, edges},
        {{4, 4},
         MuralPaletteRule::EachTile,
         edges +
             "\nOne player holds 8 designs in the game: these 16 need more than one player's design slots."},
    };
    for (const Case& c : cases) {
        MuralWindowModel model;
        model.size = c.size;
        model.palette.rule = c.rule;
        EXPECT_EQ(MuralNotes(model), c.notes) << c.size.columns << " x " << c.size.rows;
    }
}

TEST(MuralWindowModel, TheRankingListsEveryPaletteByItsScoreEqualScoresLowerNumberFirst) {
    Mural mural;
    // Gives four groups of four equal scores: 100, 110, 120 and 130, by the remainder of p divided
    // by 4.
    for (int p = 1; p <= 16; ++p) {
        mural.scores(p) = 100.0 + (p % 4) * 10.0; // 4, 8, 12, 16 score 100
    }
    // Takes palette 11 out of the 130 group and makes it the best, so the lowest score ranks
    // first. Palettes 4, 8, 12 and 16 then fill places 2 to 5, and 15 is last of the remaining 3,
    // 7 and 15. The value 12.25 is exact in binary and prints as 12.2, the tie going to the even
    // digit.
    mural.scores(11) = 12.25;
    const std::vector<std::string> lines = MuralRankingLines(mural);
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[0], "1. Palette 11  (12.2)");
    EXPECT_EQ(lines[1], "2. Palette 4  (100.0)");
    EXPECT_EQ(lines[4], "5. Palette 16  (100.0)");
    EXPECT_EQ(lines[5], "6. Palette 1  (110.0)");
    EXPECT_EQ(lines[15], "16. Palette 15  (130.0)");
}

TEST(MuralWindowModel, ThePreviewFitsItsAreaAndKnowsWhichTileAPointIsOn) {
    // A tile is 32 cells wide, so three tiles take 96 cells and two gaps of 4 pixels. The smaller
    // of the two quotients is used, rounded down, which makes each tile 192 pixels.
    const MuralPreviewLayout layout = LayOutMuralPreview({3, 2}, 600, 500, 4);
    EXPECT_EQ(layout.cell, 6); // (600 - 8) / 96 = 6.1; (500 - 4) / 64 = 7.7
    EXPECT_EQ(layout.width, 3 * 192 + 8);
    EXPECT_EQ(layout.height, 2 * 192 + 4);
    struct Case {
        int x, y, tile;
    };
    // Columns start at x = 0, 196 and 392, rows at y = 0 and 196. Pixels 192 to 195 are gap and
    // give -1, as do points outside the 584 by 388 area. The point (400, 200) is in the third
    // column of the second row: 1 * 3 + 2 = 5.
    const Case cases[] = {
        {0, 0, 0},     {191, 191, 0}, {192, 10, -1}, {195, 10, -1}, {196, 10, 1}, {400, 200, 5},
        {10, 194, -1}, {10, 196, 3},  {583, 10, 2},  {584, 10, -1}, {-1, 5, -1},  {10, 388, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MuralTileAt(layout, c.x, c.y), c.tile) << c.x << ", " << c.y;
    }
    // Four tiles need 128 cells, more than the 50 pixels given, so the division yields 0 and is
    // raised to 1; the preview then overflows its area.
    EXPECT_EQ(LayOutMuralPreview({4, 4}, 50, 50).cell, 1) << "never smaller than a pixel a cell";
}

TEST(MuralWindowModel, OpeningATileMakesItTheCurrentPatternInItsPalette) {
    Mural mural;
    mural.size = {2, 1};
    // The two tiles differ in both palette and fill, so taking the wrong one shows in either check
    // below.
    for (int t = 0; t < 2; ++t) {
        MuralTile tile;
        tile.column = t + 1;
        tile.palette = 7 + t;
        tile.pattern.Fill(static_cast<std::int16_t>(3 + t));
        mural.tiles.push_back(tile);
    }
    Module1 module;
    // The tile index counts from 0: 1 is the second tile, with palette 8 and every cell 4.
    OpenMuralTile(module, mural, 1);
    EXPECT_EQ(module.CurrentPalette, 8);
    EXPECT_EQ(module.PatternGrid, mural.tiles[1].pattern);
}

} // namespace
