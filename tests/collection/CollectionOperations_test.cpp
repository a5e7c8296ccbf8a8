/*
 * Checks the edits behind the collection window directly on a Module1: adding, opening, swapping,
 * moving, removing, renaming and replacing entries. StartCollection gives each test a known
 * collection and a fixed random sequence, so generated names can be predicted. AcsLast is the
 * index of the last entry in use, -1 when there is none, and the tests follow it along with the
 * entries. Operations that take a row treat -1 as no selection and then change nothing.
 */
#include "collection/CollectionOperations.h"

#include "CollectionTestData.h"
#include "collection/PatternPacking.h"

#include <gtest/gtest.h>

namespace {

using namespace collection_test;

// Name, palette and cell colour all differ between the entries, so an exchange that left one field
// behind would show.
std::vector<PatternRecord> Abc() {
    return {MakeRecord("A", 1, 1), MakeRecord("B", 2, 2), MakeRecord("C", 3, 3)};
}

std::vector<std::string> PaddedNames(std::initializer_list<const char*> names) {
    std::vector<std::string> padded;
    for (const char* name : names) {
        padded.push_back(Padded(name));
    }
    return padded;
}

TEST(CollectionOperations, AddingGivesATempNameTheCurrentPaletteAndTheGrid) {
    Module1 module;
    // Digits floor(u * 9) + 1: 3, 8, 1, 4, 9.
    StartCollection(module, {}, {0.25f, 0.8f, 0.0f, 0.35f, 0.99999994f});
    module.CurrentPalette = 7;
    module.PatternGrid.Fill(2);
    module.PatternGrid(1, 1) = 3;
    module.PatternGrid(1, 2) = 12;
    const PatternTable undo = module.UndoGrid;

    ASSERT_TRUE(AddCurrentPatternToCollection(module));
    EXPECT_EQ(module.AcsLast, 0);
    const PatternRecord& entry = module.AcsEntries[0];
    EXPECT_EQ(NameText(entry.Name), "temp 3 8 1 4 9  ");
    EXPECT_EQ(entry.Palette, 7);
    EXPECT_EQ(entry.Bitmap, PackPattern(module.PatternGrid));
    // Two cells share a byte, the first in the high half: 3 and 12 give 3 * 16 + 12 = 60, which is
    // 0x3C.
    EXPECT_EQ(entry.Bitmap[0], 0x3C);
    EXPECT_EQ(module.UndoGrid, undo);
    // One draw for each of the five digits. The cast holds because StartCollection put a
    // FixedSequenceRandom there.
    EXPECT_EQ(static_cast<FixedSequenceRandom&>(*module.Random).DrawCount(), 5u);

    module.CurrentPalette = 16;
    ASSERT_TRUE(AddCurrentPatternToCollection(module));
    EXPECT_EQ(module.AcsLast, 1);
    EXPECT_EQ(NameText(module.AcsEntries[0].Name), "temp 3 8 1 4 9  "); // the first keeps its place
    EXPECT_EQ(NameText(module.AcsEntries[1].Name), "temp 3 8 1 4 9  "); // the sequence starts over
    EXPECT_EQ(module.AcsEntries[1].Palette, 16);
    EXPECT_EQ(CollectionListNames(module).size(), 2u);
}

TEST(CollectionOperations, GeneratedDigitsRunFromOneToNine) {
    Module1 module;
    // The values sit at the edges of the digit ranges: 0.111 * 9 = 0.999 still gives 1, and 0.889
    // * 9 = 8.001 already gives 9. The last is the largest float below 1; its product stays under
    // 9, so no digit becomes 10.
    StartCollection(module, {}, {0.0f, 0.111f, 0.5f, 0.889f, 0.99999994f});
    EXPECT_EQ(GeneratedEntryName(module), "temp 1 1 5 9 9  ");
}

TEST(CollectionOperations, AFullCollectionTakesNoMore) {
    Module1 module;
    StartCollection(module, std::vector<PatternRecord>(kMaxAcsEntries, MakeRecord("full", 1)));
    // AcsLast is a 16-bit signed number, so 32767 is the highest index it can hold and one more
    // entry would overflow it.
    ASSERT_EQ(module.AcsLast, 32767);
    module.CurrentPalette = 2;
    EXPECT_FALSE(AddCurrentPatternToCollection(module));
    EXPECT_EQ(module.AcsLast, 32767);
    EXPECT_EQ(module.AcsEntries.size(), static_cast<std::size_t>(kMaxAcsEntries));
    // No draw was made, so the refusal comes before a name is generated.
    EXPECT_EQ(static_cast<FixedSequenceRandom&>(*module.Random).DrawCount(), 0u);
}

TEST(CollectionOperations, SwapExchangesEntriesWhole) {
    Module1 module;
    StartCollection(module, Abc());
    SwapCollectionEntries(module, 0, 2);
    EXPECT_EQ(module.AcsEntries[0], MakeRecord("C", 3, 3));
    EXPECT_EQ(module.AcsEntries[2], MakeRecord("A", 1, 1));
}

TEST(CollectionOperations, OpeningAnEntryMakesItTheCurrentPatternWithoutUndo) {
    Module1 module;
    StartCollection(module, Abc());
    // Makes the first two cells 3 and 12, which shows that unpacking keeps their order.
    module.AcsEntries[1].Bitmap[0] = 0x3C;
    module.UndoGrid.Fill(9);
    LoadPatternFromCollection(module, -1);
    EXPECT_EQ(module.CurrentPalette, 0);
    EXPECT_EQ(module.PatternGrid(1, 1), 0);

    LoadPatternFromCollection(module, 1);
    EXPECT_EQ(module.CurrentPalette, 2);
    EXPECT_EQ(module.PatternGrid(1, 1), 3);
    EXPECT_EQ(module.PatternGrid(1, 2), 12);
    // The last cell still has B's colour 2, so the grid was filled to its end.
    EXPECT_EQ(module.PatternGrid(32, 32), 2);
    PatternTable nines;
    nines.Fill(9);
    EXPECT_EQ(module.UndoGrid, nines);
}

TEST(CollectionOperations, MovesAndRemovalsKeepTheirEntrySelected) {
    using Op = std::optional<int> (*)(Module1&, int);
    struct Case {
        const char* what;
        Op op;
        int selected;
        std::vector<std::string> after;
        std::optional<int> select; // nothing: nothing happened
    };
    const Op up = MoveEntryUp;
    const Op down = MoveEntryDown;
    const Op remove = RemoveEntry;
    // Removing selects the row that was removed, where the next entry now stands: B at row 1 gives
    // way to C at row 1. Without a next entry it is the new last row, so removing C at row 2
    // selects row 1.
    const Case cases[] = {
        {"up B", up, 1, PaddedNames({"B", "A", "C"}), 0},
        {"down B", down, 1, PaddedNames({"A", "C", "B"}), 2},
        {"up A", up, 0, PaddedNames({"A", "B", "C"}), std::nullopt},
        {"down C", down, 2, PaddedNames({"A", "B", "C"}), std::nullopt},
        {"remove B", remove, 1, PaddedNames({"A", "C"}), 1},
        {"remove C", remove, 2, PaddedNames({"A", "B"}), 1},
        {"remove A", remove, 0, PaddedNames({"B", "C"}), 0},
        {"up nothing", up, -1, PaddedNames({"A", "B", "C"}), std::nullopt},
        {"down nothing", down, -1, PaddedNames({"A", "B", "C"}), std::nullopt},
        {"remove nothing", remove, -1, PaddedNames({"A", "B", "C"}), std::nullopt},
    };
    for (const Case& c : cases) {
        Module1 module;
        StartCollection(module, Abc());
        EXPECT_EQ(c.op(module, c.selected), c.select) << c.what;
        EXPECT_EQ(Names(module), c.after) << c.what;
    }
}

TEST(CollectionOperations, ASingleEntryNeitherMovesAndRemovingItEmptiesTheCollection) {
    Module1 module;
    StartCollection(module, {MakeRecord("only", 4)});
    EXPECT_EQ(MoveEntryUp(module, 0), std::nullopt);
    EXPECT_EQ(MoveEntryDown(module, 0), std::nullopt);
    // -1 is not the same as nothing here: the entry was removed, but no row is left to select.
    EXPECT_EQ(RemoveEntry(module, 0), -1);
    EXPECT_EQ(module.AcsLast, -1);
    EXPECT_TRUE(CollectionListNames(module).empty());
    module.CurrentPalette = 3;
    ASSERT_TRUE(AddCurrentPatternToCollection(module));
    EXPECT_EQ(module.AcsLast, 0);
}

TEST(CollectionOperations, ChangingANameStoresItCutOrPadded) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    // The limit is 16 places: the 20 typed characters lose their last four. The accented letter is
    // two bytes as typed but takes one place when stored, so six places are followed by ten
    // blanks.
    const Case cases[] = {
        {"", "                "},
        {"twenty characters!!!", "twenty character"},
        {"  Caf\xC3\xA9", "  Caf\xC3\xA9          "},
    };
    for (const Case& c : cases) {
        Module1 module;
        StartCollection(module, Abc());
        EXPECT_EQ(ChangeEntryName(module, 1, c.typed), 1) << c.typed;
        EXPECT_EQ(CollectionListNames(module)[1], c.stored) << c.typed;
        EXPECT_EQ(module.AcsEntries[1].Palette, 2) << c.typed;
    }
    Module1 module;
    StartCollection(module, Abc());
    EXPECT_EQ(ChangeEntryName(module, -1, "new"), std::nullopt);
    EXPECT_EQ(Names(module), PaddedNames({"A", "B", "C"}));
}

TEST(CollectionOperations, ReplacingTakesTheRecordsInOrder) {
    Module1 module;
    StartCollection(module, Abc());
    // Two records replace three, so AcsLast has to shrink from 2 to 1 or an old entry would still
    // be listed.
    ReplaceCollection(module, {MakeRecord("x", 9), MakeRecord("x", 10)});
    EXPECT_EQ(module.AcsLast, 1);
    EXPECT_EQ(CollectionListNames(module), PaddedNames({"x", "x"}));
}

} // namespace
