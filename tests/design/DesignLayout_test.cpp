/*
 * Checks the figures the layout code writes into a Design View model: places, colours, texts and
 * window sizes, without opening a window. Each test types options into a fixture, calls Refresh,
 * and reads the model back. Refresh clamps and reads the options first, then lays the same view
 * out again, so a second Refresh in one test shows what survives a new layout. Expected values are
 * mostly written as the sums that produce them, so a failure can be traced to one term.
 */
#include "design/DesignLayout.h"

#include "DesignFixture.h"
#include "design/CellStyle.h"

#include <gtest/gtest.h>

namespace {

// The four figures are compared here, but not the visible flag, so tests that care about it check
// it themselves. A failure is reported at these lines and not at the caller, so `what` has to name
// the control.
void ExpectPlace(const ControlPlace& place, double left, double top, double width, double height,
                 const std::string& what) {
    EXPECT_DOUBLE_EQ(place.left, left) << what;
    EXPECT_DOUBLE_EQ(place.top, top) << what;
    EXPECT_DOUBLE_EQ(place.width, width) << what;
    EXPECT_DOUBLE_EQ(place.height, height) << what;
}

TEST(DesignLayout, DefaultOptionsGiveTheDesignedFigures) {
    DesignFixture f;
    f.Refresh();
    const DesignViewModel& v = f.view;
    // Cells sit at a pitch of side plus gap, 12 + 2 = 14, with one pitch as the margin: left is 14
    // × column and top is 14 × row. Cell (3, 5) is therefore at 70, 42, and the grid ends at 448 +
    // 12 = 460.
    ExpectPlace(v.lblCell(1).place, 14, 14, 12, 12, "cell (1, 1)");
    ExpectPlace(v.lblCell(1024).place, 448, 448, 12, 12, "cell (32, 32)");
    ExpectPlace(v.lblCell(CellNumber(3, 5)).place, 70, 42, 12, 12, "cell (3, 5)");
    // The upright bar covers the gap after column 16 and one pixel of the cell on either side:
    // left is 14 × 16 + 12 − 1 = 235 and width is 2 + 2 = 4. It spans the cells only, 460 − 14 =
    // 446. In the model, lblHorizLine is the upright bar and lblVertLine the level one.
    ExpectPlace(v.lblHorizLine.place, 235, 14, 4, 446, "upright bar");
    ExpectPlace(v.lblVertLine.place, 14, 235, 446, 4, "level bar");
    EXPECT_TRUE(v.lblHorizLine.place.visible && v.lblVertLine.place.visible);
    EXPECT_EQ(v.lblHorizLine.background, PackColor(255, 0, 0));
    // The single preview stands on the grid's bottom edge: 460 − 32 = 428.
    ExpectPlace(v.picTureDT[0].place, 491, 428, 32, 32, "Solo preview");
    EXPECT_FALSE(v.picTureDT[1].place.visible || v.picTureDT[2].place.visible ||
                 v.picTureDT[3].place.visible);
    ExpectPlace(v.cmbPalette.place, 490, 14, 77, 21, "chooser");
    EXPECT_EQ(v.cmbPalette.text, "Palette 1");
    EXPECT_EQ(v.cmbPalette.fontSize, 7);
    for (int k = 1; k <= 15; ++k) {
        // T0 = 14 + 21 + 2 = 37, T1 = 428 − 1, so D = 26.
        ExpectPlace(v.lblColors(k).place, 490, 37 + 26 * (k - 1), 60, 26, "legend " + std::to_string(k));
        // The 13-pixel box is centred on its 26-pixel legend entry: (26 − 13) / 2 = 6.5.
        ExpectPlace(v.chkColors(k).place, 555, 37 + 26 * (k - 1) + 6.5, 12, 13, "box " + std::to_string(k));
        // These tops are counted from the selector frame's own top, so the 37 is absent, and they
        // are in twips at 14.95 to the pixel, not the 15 used for the window size. Button 2 is at
        // (26 + 7) × 14.95 = 493.35.
        EXPECT_DOUBLE_EQ(v.frmSelectedColor.optionTopTwips(k), (26.0 * (k - 1) + 7) * 14.95)
            << "optColor " << k;
    }
    // The frame is exactly as tall as the fifteen legend rows beside it, 15 × 26 = 390, and starts
    // at the same top, which keeps each button level with its colour.
    ExpectPlace(v.frmSelectedColor.place, 470, 37, 17, 390, "colour selector");
    EXPECT_EQ(v.frmSelectedColor.background, PackColor(30, 30, 30));
    // Steps between the tools are 17 within the first four, then 37 or 29, so the column can't be
    // checked with one constant spacing.
    const double tops[kToolControlCount] = {43.5,  60.5,  77.5,  94.5,  131.5, 168.5,
                                            197.5, 226.5, 255.5, 292.5, 321.5};
    for (int i = 0; i < kToolControlCount; ++i) {
        EXPECT_DOUBLE_EQ(v.tools[static_cast<std::size_t>(i)].left, 582) << "tool " << i;
        EXPECT_DOUBLE_EQ(v.tools[static_cast<std::size_t>(i)].top, tops[i]) << "tool " << i;
    }
    EXPECT_DOUBLE_EQ(v.outerWidthTwips, 10028.5);
    EXPECT_NEAR(v.outerHeightTwips, 7536.2, 1e-9);
    EXPECT_EQ(v.background, PackColor(30, 30, 30));
    EXPECT_TRUE(v.visible);
}

// The client area is the outer size less a frame of 8 × 27 pixels, grown where the grid or the
// tool column would not fit.
TEST(DesignLayout, TheClientAreaIsTheOuterSizeLessTheFrameAndHoldsEveryControl) {
    // A zero expected size asks only for a lower bound: the client area may be larger than the
    // outer size less the frame, but never smaller. With the defaults the sums are exact: 10028.5
    // / 15 − 8 is about 660.57 wide and 7536.2 / 15 − 27 about 475.41 high.
    struct Case {
        const char* side;
        const char* between;
        double width;  // 0: the outer width less the frame
        double height; // 0: the outer height less the frame
    };
    const Case cases[] = {
        {"12", "2", 10028.5 / 15 - 8, 7536.2 / 15 - 27}, // the band under the grid is 15 pixels
        {"1", "2", 207 + 8, 323 + 23.0 / 30 + 8},        // the tool column is longer than the grid
        {"1", "0", 0, 0},
        {"3", "0", 0, 0},
        {"40", "10", 0, 0},
        {"100", "100", 0, 0},
    };
    for (const Case& c : cases) {
        const std::string what = std::string("side ") + c.side + ", between " + c.between;
        DesignFixture f;
        DesignViewOptions o;
        o.CellSide = c.side;
        o.CellBetween = c.between;
        f.Refresh(o);
        const DesignViewModel& v = f.view;
        if (c.width > 0) {
            EXPECT_NEAR(v.innerWidth, c.width, 1e-9) << what;
        } else {
            EXPECT_GE(v.innerWidth, v.outerWidthTwips / 15 - 8) << what;
        }
        if (c.height > 0) {
            EXPECT_NEAR(v.innerHeight, c.height, 1e-9) << what;
        } else {
            EXPECT_GE(v.innerHeight, v.outerHeightTwips / 15 - 27) << what;
        }
        // Cell 1024 is the rightmost and the lowest cell, so if it fits, the whole grid does.
        const ControlPlace& last = v.lblCell(1024).place;
        EXPECT_LE(last.left + last.width, v.innerWidth) << what;
        EXPECT_LE(last.top + last.height, v.innerHeight) << what;
        for (int i = 0; i < kToolControlCount; ++i) {
            const ControlPlace& tool = v.tools[static_cast<std::size_t>(i)];
            EXPECT_LE(tool.left + tool.width, v.innerWidth) << what << ", tool " << i;
            EXPECT_LE(tool.top + tool.height, v.innerHeight) << what << ", tool " << i;
        }
    }
}

// The block of four is 64 pixels square, so its top rises to 460 − 64 = 396 while its lower pair
// keeps the single preview's 428. The legend above gives up the difference, and its spacing falls
// from 26 to 358 / 15, about 23.87.
TEST(DesignLayout, FourAndMixLiftThePreviewBlockOntoTheGridsBottomEdge) {
    for (LittleImage little : {LittleImage::Four, LittleImage::Mix}) {
        DesignFixture f;
        DesignViewOptions o;
        o.Little = little;
        f.Refresh(o);
        const auto& p = f.view.picTureDT;
        const std::string what = little == LittleImage::Four ? "Four" : "Mix";
        ExpectPlace(p[0].place, 491, 396, 32, 32, what + " picTureDT");
        ExpectPlace(p[1].place, 523, 396, 32, 32, what + " picTureDT2");
        ExpectPlace(p[2].place, 491, 428, 32, 32, what + " picTureDT3");
        ExpectPlace(p[3].place, 523, 428, 32, 32, what + " picTureDT4");
        for (const PreviewModel& preview : p) {
            EXPECT_TRUE(preview.place.visible) << what;
        }
        // The legend ends above the taller block: D = (395 − 37) / 15.
        EXPECT_DOUBLE_EQ(f.view.lblColors(15).place.top, 37 + 14 * (358.0 / 15)) << what;
    }
}

// A side of 12.5 and a gap of 0.25 give a pitch of 12.75, and nothing is rounded to whole pixels:
// the upright bar starts at 204 + 12.5 − 1 = 215.5. These figures are exact in binary.
TEST(DesignLayout, FractionalOptionsStayFractional) {
    DesignFixture f;
    DesignViewOptions o;
    o.CellSide = "12.5";
    o.CellBetween = "0.25";
    f.Refresh(o);
    ExpectPlace(f.view.lblCell(1).place, 12.75, 12.75, 12.5, 12.5, "cell (1, 1)");
    ExpectPlace(f.view.lblCell(CellNumber(2, 3)).place, 12.75 * 3, 12.75 * 2, 12.5, 12.5, "cell (2, 3)");
    EXPECT_DOUBLE_EQ(f.view.lblHorizLine.place.left, 12.75 * 16 + 12.5 - 1);
    EXPECT_DOUBLE_EQ(f.view.lblHorizLine.place.width, 2.25);
}

// With no gap the bar still takes one pixel from each neighbour: it starts at 192 + 12 − 1 = 203
// and is 2 wide, over the last pixel of column 16 and the first of column 17.
TEST(DesignLayout, NoGapMakesTwoPixelBarsAndOverlappingLegendEntries) {
    DesignFixture f;
    DesignViewOptions o;
    o.CellBetween = "0";
    f.Refresh(o);
    const DesignViewModel& v = f.view;
    ExpectPlace(v.lblHorizLine.place, 12 * 16 + 12 - 1, 12, 2, 384, "upright bar");
    ExpectPlace(v.lblVertLine.place, 12, 12 * 16 + 12 - 1, 384, 2, "level bar");
    const double d = v.lblColors(2).place.top - v.lblColors(1).place.top;
    EXPECT_DOUBLE_EQ(v.lblColors(1).place.height, d + 2);
}

// Only sizes are held at zero, not positions. A box is still centred on its entry, so a height of
// 0 puts it at (0 − 13) / 2 = −6.5 from the entry's top.
TEST(DesignLayout, NegativeSizesAreHeldAtZero) {
    DesignFixture f;
    DesignViewOptions o;
    o.CellSide = "1";
    o.CellFontSize = "100";
    f.Refresh(o);
    for (int k = 1; k <= 15; ++k) {
        EXPECT_EQ(f.view.lblColors(k).place.height, 0) << "legend " << k;
        const ControlPlace& box = f.view.chkColors(k).place;
        EXPECT_DOUBLE_EQ(box.top, f.view.lblColors(k).place.top - 6.5) << "box " << k;
    }
    EXPECT_GE(f.view.frmSelectedColor.place.height, 0);
}

TEST(DesignLayout, QuartersUntickedHidesBothBars) {
    DesignFixture f;
    DesignViewOptions o;
    o.Quarters = false;
    o.RD = "1";
    f.Refresh(o);
    EXPECT_FALSE(f.view.lblHorizLine.place.visible);
    EXPECT_FALSE(f.view.lblVertLine.place.visible);
    // With the bars hidden, the typed divisor colour isn't carried to them; RD is 1 so that a bar
    // painted with it would be recognised.
    EXPECT_NE(f.view.lblHorizLine.background, PackColor(1, 0, 0));
}

// Palette 7 is used because the fixture starts with 1 by default, where a layout tied to the first
// palette would pass unnoticed.
TEST(DesignLayout, TheChooserNamesTheCurrentPalette) {
    DesignFixture f(7);
    f.Refresh();
    EXPECT_EQ(f.view.cmbPalette.text, "Palette 7");
    for (int k = 1; k <= 15; ++k) {
        EXPECT_EQ(f.view.lblColors(k).background, f.module.PaletteColors(k, 7)) << "legend " << k;
        EXPECT_EQ(f.view.lblColors(k).toolTip, std::to_string(k)) << "legend " << k;
        EXPECT_EQ(f.view.lblColors(k).caption, std::to_string(k)) << "legend " << k;
        EXPECT_EQ(f.view.lblColors(k).textColor, ShiftColor(f.module.PaletteColors(k, 7), 100))
            << "legend " << k;
        EXPECT_TRUE(f.view.lblColors(k).border) << "legend " << k;
    }
}

TEST(DesignLayout, PreviewsFollowTheirMappings) {
    DesignFixture f(3);
    for (int r = 1; r <= 32; ++r) {
        for (int c = 1; c <= 32; ++c) {
            // The pattern has no mirror symmetry: its corners (1, 1), (1, 32), (32, 1) and (32,
            // 32) hold 9, 10, 1 and 2, so a wrong flip moves different numbers into place.
            f.module.PatternGrid(r, c) = static_cast<std::int16_t>((r * 7 + c) % 15 + 1);
        }
    }
    struct Expect {
        int preview;
        bool mirrorX;
        bool mirrorY;
    };
    DesignViewOptions o;
    o.Little = LittleImage::Mix;
    f.Refresh(o);
    const Expect mix[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}};
    for (const Expect& e : mix) {
        for (int r = 1; r <= 32; ++r) {
            for (int c = 1; c <= 32; ++c) {
                // Pixels count from 0 and cells from 1, so column 1 is x = 0 when plain and x = 31
                // when mirrored.
                const int x = e.mirrorX ? 32 - c : c - 1;
                const int y = e.mirrorY ? 32 - r : r - 1;
                // ASSERT ends the test at the first wrong pixel, where EXPECT could report up to
                // 4096.
                ASSERT_EQ(f.view.picTureDT[static_cast<std::size_t>(e.preview)].image.Pixel(x, y),
                          f.Color(f.module.PatternGrid(r, c)))
                    << "preview " << e.preview << " at row " << r << ", column " << c;
            }
        }
    }
    o.Little = LittleImage::Four;
    f.Refresh(o);
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(f.view.picTureDT[static_cast<std::size_t>(i)].image, f.view.picTureDT[0].image)
            << "preview " << i;
    }
    // The comparisons above only show that the four images are equal; this one ties them to the
    // pattern.
    EXPECT_EQ(f.view.picTureDT[0].image.Pixel(0, 0), f.Color(f.module.PatternGrid(1, 1)));
}

TEST(DesignLayout, ARefreshKeepsLegendTicksAndTools) {
    DesignFixture f;
    f.Refresh();
    f.view.chkColors(4).ticked = false;
    f.view.tool = PaintTool::Fill;
    f.view.undoEnabled = true;
    // Lays out the same model again with default options. Colour 4 was unticked by hand and must
    // stay so, while colour 5 shows that untouched ticks aren't lost.
    f.Refresh();
    EXPECT_FALSE(f.view.chkColors(4).ticked);
    EXPECT_TRUE(f.view.chkColors(5).ticked);
    EXPECT_EQ(f.view.tool, PaintTool::Fill);
    EXPECT_TRUE(f.view.undoEnabled);
}

} // namespace
