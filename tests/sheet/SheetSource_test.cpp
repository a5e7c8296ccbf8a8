#include "sheet/SheetSource.h"

#include "collection/PatternName.h"
#include "collection/PatternPacking.h"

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
