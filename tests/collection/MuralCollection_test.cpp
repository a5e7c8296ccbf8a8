// A mural's tiles in the collection: named "NAME r-c" in reading order, added all together or not at all.
#include "collection/MuralCollection.h"

#include "collection/CollectionOperations.h"
#include "collection/PatternName.h"
#include "collection/PatternPacking.h"

#include <gtest/gtest.h>

namespace {

// A record's name holds 16 characters. " 4-4" takes 4 of them, so "Beach at dawn!" is cut to its
// first 12, "Beach at daw". A blank name leaves just the place, with no space before it.
TEST(MuralTileName, ShortensTheNameSoThatTheTilesPlaceFitsTheRecord) {
    struct Case {
        std::string name;
        int row, column;
        std::string expected;
    };
    const Case cases[] = {
        {"Sunset", 1, 2, "Sunset 1-2"},
        {"Beach at dawn!", 4, 4, "Beach at daw 4-4"},
        {"A very long mural name", 2, 3, "A very long 2-3"}, // the space the cut ends on is dropped
        {"twelve chars", 1, 1, "twelve chars 1-1"},
        {"Caf\u00E9 de Flore", 3, 1, "Caf\u00E9 de Flor 3-1"}, // one byte a character in the record
        {"  ", 2, 1, "2-1"},
    };
    for (const Case& c : cases) {
        const std::string name = MuralTileName(c.name, c.row, c.column);
        EXPECT_EQ(name, c.expected) << c.name;
        // Storing cuts at 16 characters without a word, so the round trip shows that the row and
        // column at the end are not lost.
        EXPECT_EQ(TrimmedNameText(StoreName(name)), c.expected) << "stored whole: " << c.name;
    }
}

// Palette and fill differ from tile to tile, so a wrong order shows up: t = 2 gives row 2, column
// 1, palette 5 and cells of 3.
Mural TwoByTwo() {
    Mural mural;
    mural.size = {2, 2};
    for (int t = 0; t < 4; ++t) {
        MuralTile tile;
        tile.row = t / 2 + 1;
        tile.column = t % 2 + 1;
        tile.palette = 3 + t;
        tile.pattern.Fill(static_cast<std::int16_t>(t + 1));
        mural.tiles.push_back(tile);
    }
    return mural;
}

// Replaces the collection rather than adding to it, so the same module can be filled again with
// another count.
void FillCollection(Module1& module, int count) {
    PatternRecord record;
    record.Name = StoreName("kept");
    ReplaceCollection(module, std::vector<PatternRecord>(static_cast<std::size_t>(count), record));
}

TEST(MuralCollection, AddsEveryTileInReadingOrderOrNoneWhenTheyDoNotAllFit) {
    Module1 module;
    FillCollection(module, kMaxAcsEntries - 3);
    // A text returned is the reason for refusing; an empty optional means the tiles were added.
    const std::optional<std::string> refused = AddMuralToCollection(module, TwoByTwo(), "Sky");
    ASSERT_TRUE(refused);
    EXPECT_EQ(*refused,
              "The collection has room for 3 more patterns, and the mural has 4 tiles: nothing was added.");
    EXPECT_EQ(CollectionCount(module), kMaxAcsEntries - 3);

    // Exactly four places are left, so the fourth tile takes the last one.
    FillCollection(module, kMaxAcsEntries - 4);
    EXPECT_FALSE(AddMuralToCollection(module, TwoByTwo(), "Sky"));
    ASSERT_EQ(CollectionCount(module), kMaxAcsEntries);
    const char* names[] = {"Sky 1-1", "Sky 1-2", "Sky 2-1", "Sky 2-2"};
    for (int t = 0; t < 4; ++t) {
        // The tiles follow the kept entries, so tile t is at kMaxAcsEntries - 4 + t.
        const PatternRecord& record =
            CollectionEntries(module)[static_cast<std::size_t>(kMaxAcsEntries - 4 + t)];
        EXPECT_EQ(TrimmedNameText(record.Name), names[t]);
        EXPECT_EQ(record.Palette, 3 + t);
        EXPECT_EQ(UnpackPattern(record.Bitmap), TwoByTwo().tiles[static_cast<std::size_t>(t)].pattern);
    }
    EXPECT_EQ(TrimmedNameText(CollectionEntries(module)[0].Name), "kept");
    // The room comes first and the tile count second; a room of one is worded in the singular.
    EXPECT_EQ(MuralRoomProblem(1, 2),
              "The collection has room for 1 more pattern, and the mural has 2 tiles: nothing was added.");
    EXPECT_EQ(MuralRoomProblem(16, 16), "");
}

} // namespace
