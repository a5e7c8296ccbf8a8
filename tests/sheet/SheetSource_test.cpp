#include "sheet/SheetSource.h"

#include "collection/CollectionOperations.h"
#include "collection/PatternName.h"
#include "collection/PatternPacking.h"
#include "design/DesignLayout.h"
#include "design/OpenResult.h"
#include "types/Windows1252.h"

#include <gtest/gtest.h>

namespace {

TEST(SheetSource, TheDesignViewsPatternAndACollectionEntryInTheColoursInForce) {
    Module1 module;
    ChooseColorSet(module, ColorSet::VendrickOld);
    module.PatternGrid.Fill(4);
    module.CurrentPalette = 0; // nothing opened yet: shown in palette 1
    DesignViewModel shown;
    DesignViewOptions options;
    const DesignSettings settings = ReadDesignSettings(options);
    LayOutDesignView(shown, module, settings);
    SheetSource view = DesignViewSheetSource(module, shown.shown);
    EXPECT_EQ(view.palette, 1);
    EXPECT_EQ(view.colors(4), PackedFromRrggbb(0xFDE951));
    EXPECT_EQ(view.set, ColorSet::VendrickOld);
    EXPECT_EQ(SheetTitleName(view.name), "Untitled");
    module.CurrentPalette = 16;
    LayOutDesignView(shown, module, settings);
    view = DesignViewSheetSource(module, shown.shown);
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

// The Design View's sheet shows what the view showed at its last refresh: a colour set chosen
// since changes neither the colours nor the set it names, and a pattern opened from the
// collection keeps its name. Edits since the refresh show at once.
TEST(SheetSource, TheDesignViewsSheetFollowsItsLastRefresh) {
    Module1 module;
    ChooseColorSet(module, ColorSet::VendrickNew);
    module.AcsEntries = {PatternRecord{}};
    module.AcsEntries[0].Name = StoreName(" Rose");
    module.AcsEntries[0].Palette = 7;
    module.AcsLast = 0;
    LoadPatternFromCollection(module, 0);
    DesignViewModel view;
    DesignViewOptions options;
    const DesignSettings settings = ReadDesignSettings(options);
    LayOutDesignView(view, module, settings);
    const Table1<PackedColor, 15> before = view.shown.colors;

    ChooseColorSet(module, ColorSet::Orvane);
    module.PatternGrid(2, 3) = 9;
    SheetSource source = DesignViewSheetSource(module, view.shown);
    EXPECT_EQ(source.name, "Rose");
    EXPECT_EQ(source.palette, 7);
    EXPECT_EQ(source.set, ColorSet::VendrickNew);
    for (int k = 1; k <= 15; ++k) {
        EXPECT_EQ(source.colors(k), ColorSetEntry(ColorSet::VendrickNew, k, 7)) << "colour " << k;
    }
    EXPECT_EQ(source.pattern(2, 3), 9);

    LayOutDesignView(view, module, settings); // Refresh
    source = DesignViewSheetSource(module, view.shown);
    EXPECT_EQ(source.set, ColorSet::Orvane);
    EXPECT_EQ(source.colors(4), ColorSetEntry(ColorSet::Orvane, 4, 7));
    EXPECT_NE(view.shown.colors, before);

    // A result of the conversion has no name.
    ConvertedTable converted;
    OpenResult(module, converted, 3);
    LayOutDesignView(view, module, settings);
    EXPECT_EQ(SheetTitleName(DesignViewSheetSource(module, view.shown).name), "Untitled");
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
