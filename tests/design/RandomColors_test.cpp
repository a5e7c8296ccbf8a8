/*
 * Colours the window background and the divider bars from fixed random draws, then maps points and
 * rectangles to the parts of the design window. The colour tests replace the module's random
 * source first, so each component can be worked out by hand. The hit tests need a Refresh
 * beforehand, because they ask the refreshed view where cells, bars and legend entries lie.
 */
#include "design/RandomColors.h"

#include "DesignFixture.h"
#include "design/DesignHitTest.h"

#include <gtest/gtest.h>

namespace {

TEST(RandomColors, TheTooltipNamesTheComponents) {
    EXPECT_EQ(ColorToolTip(12, 200, 7), "R: 12, G: 200, B: 7");
}

TEST(RandomColors, BackgroundDrawsRedGreenBlueAndARefreshKeepsOnlyTheTooltip) {
    DesignFixture f;
    // Each draw is multiplied by 256 and cut down to a whole number: 200.5 / 256 gives 200, and a
    // draw just below 1 gives 255, never 256.
    f.module.Random =
        std::make_unique<FixedSequenceRandom>(std::vector<float>{12 / 256.f, 200.5f / 256, 0.9999999f});
    f.Refresh();
    RandomBackground(f.view, f.module);
    EXPECT_EQ(f.view.background, PackColor(12, 200, 255));
    EXPECT_EQ(f.view.backgroundToolTip, "R: 12, G: 200, B: 255");
    f.Refresh();
    // Refresh puts the configured colour back but leaves the tooltip of the last draw.
    EXPECT_EQ(f.view.background, PackColor(30, 30, 30));
    EXPECT_EQ(f.view.backgroundToolTip, "R: 12, G: 200, B: 255");
    EXPECT_EQ(f.view.lblHorizLine.toolTip, "");
}

TEST(RandomColors, EitherBarColoursBoth) {
    DesignFixture f;
    f.module.Random = std::make_unique<FixedSequenceRandom>(std::vector<float>{0, 0.5f, 7 / 256.f});
    f.Refresh();
    RandomDivider(f.view, f.module);
    // One draw of three numbers serves both bars, so their colours and tooltips agree.
    for (const LabelModel* bar : {&f.view.lblHorizLine, &f.view.lblVertLine}) {
        EXPECT_EQ(bar->background, PackColor(0, 128, 7));
        EXPECT_EQ(bar->toolTip, "R: 0, G: 128, B: 7");
    }
    f.Refresh();
    EXPECT_EQ(f.view.lblVertLine.background, PackColor(255, 0, 0));
    EXPECT_EQ(f.view.lblVertLine.toolTip, "R: 0, G: 128, B: 7");
    EXPECT_EQ(f.view.backgroundToolTip, "");
}

TEST(DesignHitTest, PointsMapToBarsCellsAndGaps) {
    DesignFixture f;
    f.Refresh();
    struct Case {
        double x, y;
        DesignTarget target;
    };
    // Cells are 12 wide and start every 14, so cell 1 covers 14 up to but not including 26, and
    // cell 2 starts at 28. The bar from 235 to 239 overlaps the cells at both sides and wins over
    // them.
    const Case cases[] = {
        {14, 14, {DesignTargetKind::Cell, 1}},
        {25.9, 25.9, {DesignTargetKind::Cell, 1}},
        {26, 14, {}}, // the gap
        {28, 14, {DesignTargetKind::Cell, 2}},
        {459.5, 459.5, {DesignTargetKind::Cell, 1024}},
        {460, 450, {}},
        {5, 5, {}},
        {235, 100, {DesignTargetKind::HorizLine, 0}}, // over the last pixel of cell 16's column
        {238.9, 100, {DesignTargetKind::HorizLine, 0}},
        {100, 236, {DesignTargetKind::VertLine, 0}},
        {239, 100, {DesignTargetKind::Cell, CellNumber(7, 17)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GridTargetAt(f.view, c.x, c.y), c.target) << "at (" << c.x << ", " << c.y << ")";
    }
    EXPECT_EQ(LegendTargetAt(f.view, 495, 40), (DesignTarget{DesignTargetKind::LegendEntry, 1}));
    // Entries are 26 apart, so 14 steps below the first lies entry 15.
    EXPECT_EQ(LegendTargetAt(f.view, 495, 37 + 26 * 14 + 1),
              (DesignTarget{DesignTargetKind::LegendEntry, 15}));
    EXPECT_EQ(LegendTargetAt(f.view, 551, 40), DesignTarget{});

    DesignViewOptions o;
    // Without the divider bars the same point falls through to the cell beneath.
    o.Quarters = false;
    f.Refresh(o);
    EXPECT_EQ(GridTargetAt(f.view, 235, 100), (DesignTarget{DesignTargetKind::Cell, CellNumber(7, 16)}));
}

TEST(DesignHitTest, AnExposedRectangleMeetsOnlyItsCells) {
    DesignFixture f;
    f.Refresh();
    const CellSpan all = CellsMeeting(f.view, 0, 0, 1000, 1000);
    EXPECT_EQ(all.firstRow, 1);
    EXPECT_EQ(all.lastRow, 32);
    EXPECT_EQ(all.firstColumn, 1);
    EXPECT_EQ(all.lastColumn, 32);
    // [26, 28) is the gap after column 1; [27, 43) meets columns 2 only... and 3 from 42.
    const CellSpan some = CellsMeeting(f.view, 26, 27, 42, 43);
    EXPECT_EQ(some.firstColumn, 2);
    EXPECT_EQ(some.lastColumn, 2);
    EXPECT_EQ(some.firstRow, 2);
    EXPECT_EQ(some.lastRow, 3);
    EXPECT_TRUE(CellsMeeting(f.view, 26, 26, 28, 28).Empty());
}

} // namespace
