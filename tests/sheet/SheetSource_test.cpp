#include "sheet/SheetSource.h"

#include "collection/PatternName.h"
#include "collection/PatternPacking.h"
#include "types/Windows1252.h"

#include <gtest/gtest.h>

namespace {

TEST(SheetSource, TheDesignViewsPatternAndACollectionEntryInTheColoursInForce) {
    Module1 module;
    ChooseColorSet(module, ColorSet::VendrickOld);
    module.PatternGrid.Fill(4);
    module.CurrentPalette = 0; // nothing opened yet: shown in palette 1
    SheetSource view = DesignViewSheetSource(module, ColorSet::VendrickOld);
    EXPECT_EQ(view.palette, 1);
    EXPECT_EQ(view.colors(4), PackedFromRrggbb(0xFDE951));
    EXPECT_EQ(view.set, ColorSet::VendrickOld);
    EXPECT_EQ(SheetTitleName(view.name), "Untitled");
    module.CurrentPalette = 16;
    view = DesignViewSheetSource(module, ColorSet::VendrickOld);
    EXPECT_EQ(view.palette, 16);
    EXPECT_EQ(CellColor(view, 32, 32), PackedFromRrggbb(0xECEF89));

    PatternRecord record;
    record.Name = StoreName("  Owl");
    record.Palette = 9;
    PatternTable pattern;
    pattern.Fill(2);
    pattern(1, 2) = 13;
    record.Bitmap = PackPattern(pattern);
    module.AcsEntries = {PatternRecord{}, record};
    const SheetSource entry = CollectionEntrySheetSource(module, ColorSet::VendrickOld, 1);
    EXPECT_EQ(entry.name, "Owl");
    EXPECT_EQ(entry.palette, 9);
    EXPECT_EQ(entry.pattern, pattern);
    EXPECT_EQ(CellColor(entry, 1, 2), PackedFromRrggbb(0x4F6277));
}

// Names as a record's 16 bytes hold them: padded with NULs by other programs, or carrying control
// bytes and the bytes Windows-1252 leaves undefined, none of which a font can draw.
TEST(SheetSource, ATitleEndsAtItsFirstNulShowsOtherControlsAsQuestionMarksAndIsNeverEmpty) {
    using namespace std::string_literals;
    const struct {
        std::string bytes;
        std::string title;
    } cases[] = {
        {"Rose"s + std::string(12, '\0'), "Rose"},
        {std::string(16, '\0'), "Untitled"},
        {"Ro\0se"s, "Ro"},
        {"   \0Fox"s, "Untitled"},
        {"Ro\x01se", "Ro?se"},
        {"Ro\tse", "Ro?se"},
        {"\x1F\x7F", "??"},
        {"A\x81\x8D\x8F\x90\x9D", "A?????"},
        {"Caf\xE9 \x80\x9F", "Caf\u00E9 \u20AC\u0178"}, // printable high bytes stay
        {"  Fox  ", "Fox"},
        {"", "Untitled"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SheetTitleName(FromWindows1252(c.bytes)), c.title) << c.title;
    }
}

TEST(SheetSource, CellsOutsideThePaletteShowWhiteAndSetsHaveTheirCaptions) {
    SheetSource source;
    source.colors.Fill(PackColor(1, 2, 3));
    source.pattern.Fill(0);
    source.pattern(1, 1) = 15;
    EXPECT_EQ(CellColor(source, 1, 1), PackColor(1, 2, 3));
    EXPECT_EQ(CellColor(source, 1, 2), PackColor(255, 255, 255));
    EXPECT_EQ(ColorSetCaption(ColorSet::Community), "Animal Crossing Community");
    EXPECT_EQ(ColorSetCaption(ColorSet::VendrickNew), "Vendrick's New");
    EXPECT_EQ(ColorSetCaption(ColorSet::Orvane), "Orvane's");
    EXPECT_EQ(ColorSetCaption(ColorSet::VendrickOld), "Vendrick's Old");
}

} // namespace
