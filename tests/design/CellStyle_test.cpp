/*
 * Checks how a pattern cell is drawn by the two routes that style it: a full refresh of the view,
 * and SetCell, which repaints a single cell. Each test builds its own fixture, sets up the grid,
 * the legend boxes or the options, runs one or both routes and reads back labels, preview pixels
 * or the window background. A refresh has to come before SetCell, which styles by what that
 * refresh set up. One test runs both routes on the same cell and requires identical labels.
 */
#include "design/CellStyle.h"

#include "DesignFixture.h"
#include "design/SetCell.h"

#include <gtest/gtest.h>

namespace {

// Row and column differ, so code that swaps them lands on another cell and fails the checks.
constexpr int kCell = CellNumber(5, 9);

// What a refresh makes of cell (5, 9) holding colour 6, from a cell that held something else.
struct RefreshCase {
    // The first three fields are the inputs; the rest is what the refresh has to leave behind.
    bool ticked;
    bool printer;
    bool numbers;
    bool whiteBackground;
    int textColor; // -1: the palette colour shifted by 100; -2: unchanged
    bool caption;  // shows "6"
    int border;    // 1 single, 0 none, -1 unchanged
    bool fontF;    // font size f, else unchanged
    bool windowWhite;
};

TEST(CellStyle, ARefreshStylesEachCellByItsLegendBoxAndTheOptions) {
    const RefreshCase cases[] = {
        {true, true, true, true, 0, true, 1, true, true},
        {true, true, false, true, 0, true, 1, true, true},
        {true, false, true, false, -1, true, 0, true, false},
        {true, false, false, false, -2, false, 0, false, false},
        {false, true, true, true, -2, false, -1, false, false},
        {false, false, true, true, -2, false, -1, false, false},
        {false, false, false, true, -2, false, -1, false, false},
    };
    for (const RefreshCase& c : cases) {
        const std::string what = std::string("ticked ") + (c.ticked ? "yes" : "no") + ", printer " +
                                 (c.printer ? "yes" : "no") + ", numbers " + (c.numbers ? "yes" : "no");
        DesignFixture f(2);
        f.Refresh();
        LabelModel before = f.view.lblCell(kCell);
        // Marker values that tell a field left alone from one rewritten: font size 3 against the
        // styled 7, and a caption "old" that has to go even where no number is shown.
        before.textColor = PackColor(1, 2, 3);
        before.border = true;
        before.fontSize = 3;
        before.caption = "old";
        f.view.lblCell(kCell) = before;
        f.view.chkColors(6).ticked = c.ticked;
        f.module.PatternGrid(5, 9) = 6;
        // Only cell (5, 9) holds colour 6; the others, 15, are ticked and plain.
        DesignViewOptions o;
        o.PrinterFriendly = c.printer;
        o.Numbers = c.numbers;
        // Colour 15 fills the other 1023 cells, and one ticked cell is enough to turn the window
        // white in printer mode. With box 15 cleared, the window depends on colour 6 alone: white
        // in the first two cases, (30, 30, 30) in the fifth.
        if (c.printer) {
            f.view.chkColors(15).ticked = false;
        }
        f.Refresh(o);
        const LabelModel& cell = f.view.lblCell(kCell);
        const PackedColor p = f.Color(6);
        EXPECT_EQ(cell.background, c.whiteBackground ? kWhite : p) << what;
        const PackedColor text = c.textColor == -1   ? ShiftColor(p, 100)
                                 : c.textColor == -2 ? before.textColor
                                                     : kBlack;
        EXPECT_EQ(cell.textColor, text) << what;
        EXPECT_EQ(cell.caption, c.caption ? "6" : "") << what;
        // -1 expects the earlier border, which is true here; 1 and 0 expect it set or removed.
        EXPECT_EQ(cell.border, c.border == -1 ? before.border : c.border == 1) << what;
        EXPECT_EQ(cell.fontSize, c.fontF ? 7 : before.fontSize) << what;
        EXPECT_EQ(cell.toolTip, "6") << what;
        EXPECT_EQ(f.view.background, c.windowWhite ? kWhite : PackColor(30, 30, 30)) << what;
    }
}

TEST(CellStyle, PrinterFriendlyKeepsTheBackgroundWhenNoCellIsTicked) {
    DesignFixture f;
    f.Refresh();
    for (int k = 1; k <= 15; ++k) {
        f.view.chkColors(k).ticked = false;
    }
    DesignViewOptions o;
    o.PrinterFriendly = true;
    f.Refresh(o);
    EXPECT_EQ(f.view.background, PackColor(30, 30, 30));
    for (int n = 1; n <= 1024; ++n) {
        ASSERT_EQ(f.view.lblCell(n).background, kWhite) << "cell " << n;
        ASSERT_EQ(f.view.lblCell(n).caption, "") << "cell " << n;
    }
    // The previews and the legend still show the palette colours.
    EXPECT_EQ(f.view.picTureDT[0].image.Pixel(3, 3), f.Color(15));
    EXPECT_EQ(f.view.lblColors(15).background, f.Color(15));
}

TEST(CellStyle, PrinterFriendlyWithoutNumbersNumbersTheCellsButNotTheLegend) {
    DesignFixture f;
    DesignViewOptions o;
    o.PrinterFriendly = true;
    o.Numbers = false;
    f.Refresh(o);
    // Printer mode numbers the cells even with Numbers off, while the legend's captions still
    // follow Numbers.
    EXPECT_EQ(f.view.lblCell(1).caption, "15");
    EXPECT_EQ(f.view.lblCell(1).textColor, kBlack);
    EXPECT_EQ(f.view.lblColors(3).caption, "");
    EXPECT_EQ(f.view.background, kWhite);
}

TEST(CellStyle, AValueWithoutAPaletteColourShowsAWhiteQuestionMark) {
    // 0 and 16 lie just outside the palette's 1 to 15, -1 and 300 further off. The tooltip still
    // gives the raw value.
    for (std::int16_t v : {0, 16, -1, 300}) {
        DesignFixture f;
        f.module.PatternGrid(2, 2) = v;
        f.Refresh();
        const LabelModel& cell = f.view.lblCell(CellNumber(2, 2));
        EXPECT_EQ(cell.background, kWhite) << "value " << v;
        EXPECT_EQ(cell.caption, "?") << "value " << v;
        EXPECT_EQ(cell.textColor, kBlack) << "value " << v;
        EXPECT_EQ(cell.toolTip, std::to_string(v)) << "value " << v;
        EXPECT_EQ(f.view.picTureDT[0].image.Pixel(1, 1), kWhite) << "value " << v;

        // Painting the value through SetCell has to give the same result as the refresh. Preview
        // pixels count from 0, so cell (3, 3) is pixel (2, 2).
        DesignEditor editor = f.Editor();
        SetCell(editor, 3, 3, v);
        EXPECT_EQ(f.view.lblCell(CellNumber(3, 3)).caption, "?") << "value " << v;
        EXPECT_EQ(f.view.picTureDT[0].image.Pixel(2, 2), kWhite) << "value " << v;
    }
}

TEST(CellStyle, NoPaletteYetShowsQuestionMarksRatherThanFailing) {
    DesignFixture f(0);
    f.Refresh();
    EXPECT_EQ(f.view.lblCell(1).caption, "?");
    EXPECT_EQ(f.view.cmbPalette.text, "Palette 0");
}

// SetCell on cell (5, 9), from colour 2 to colour 6, in every style: the cell is styled by the rules
// of the last refresh, so a shown caption and the tooltip read 6 and a refresh right after changes
// nothing.
TEST(CellStyle, SetCellStylesTheCellByTheRulesOfTheLastRefresh) {
    // The three low bits run through all eight combinations. With 5, the colour is ticked, numbers
    // are off and printer mode is on, so the cell shows a black 6 on white with a border.
    for (int bits = 0; bits < 8; ++bits) {
        const bool ticked = (bits & 1) != 0;
        const bool numbers = (bits & 2) != 0;
        const bool printer = (bits & 4) != 0;
        const std::string what = std::string("ticked ") + (ticked ? "yes" : "no") + ", numbers " +
                                 (numbers ? "yes" : "no") + ", printer friendly " + (printer ? "yes" : "no");
        DesignFixture f(4);
        f.module.PatternGrid(5, 9) = 2;
        DesignViewOptions o;
        o.PrinterFriendly = printer;
        o.Numbers = numbers;
        f.Refresh(o);
        // Set after the refresh, so the new tick has to take effect in SetCell without another
        // refresh.
        f.view.chkColors(6).ticked = ticked;
        const LabelModel before = f.view.lblCell(kCell);
        DesignEditor editor = f.Editor();
        // SetCell takes the column before the row, unlike PatternGrid and CellNumber. The preview
        // pixel (8, 4) below is also column first, counted from 0.
        SetCell(editor, 9, 5, 6);
        // A copy, because the refresh below rewrites this label; a reference would be compared
        // with itself.
        const LabelModel painted = f.view.lblCell(kCell);
        const PackedColor p = f.Color(6);
        const bool shown = ticked && (numbers || printer);
        EXPECT_EQ(f.module.PatternGrid(5, 9), 6) << what;
        EXPECT_EQ(painted.toolTip, "6") << what;
        EXPECT_EQ(painted.caption, shown ? "6" : "") << what;
        EXPECT_EQ(painted.background, ticked && !printer ? p : kWhite) << what;
        EXPECT_EQ(painted.border, ticked ? printer : before.border) << what;
        if (shown) {
            EXPECT_EQ(painted.textColor, printer ? kBlack : ShiftColor(p, 100)) << what;
            EXPECT_EQ(painted.fontSize, 7) << what;
        }
        // The preview gets the palette colour whatever the box and printer mode say.
        EXPECT_EQ(f.view.picTureDT[0].image.Pixel(8, 4), p) << what;
        f.Refresh(o);
        EXPECT_EQ(f.view.lblCell(kCell), painted) << what << ", refreshed";
    }
}

TEST(CellStyle, SetCellWritesThePreviewsTheOptionDraws) {
    DesignFixture f;
    DesignViewOptions o;
    o.Little = LittleImage::Mix;
    f.Refresh(o);
    DesignEditor editor = f.Editor();
    SetCell(editor, 1, 1, 3);
    const auto& p = f.view.picTureDT;
    // Mix mirrors the pixel: x becomes 31 - x in the second preview, y becomes 31 - y in the
    // third, and both change in the fourth.
    EXPECT_EQ(p[0].image.Pixel(0, 0), f.Color(3));
    EXPECT_EQ(p[1].image.Pixel(31, 0), f.Color(3));
    EXPECT_EQ(p[2].image.Pixel(0, 31), f.Color(3));
    EXPECT_EQ(p[3].image.Pixel(31, 31), f.Color(3));

    // Changed on the editor with no refresh in between, so the next SetCell has to follow it at
    // once.
    editor.options.little = LittleImage::Four;
    SetCell(editor, 2, 3, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p[static_cast<std::size_t>(i)].image.Pixel(1, 2), f.Color(4)) << "preview " << i;
    }
    editor.options.little = LittleImage::Solo;
    SetCell(editor, 5, 5, 2);
    EXPECT_EQ(p[0].image.Pixel(4, 4), f.Color(2));
    // Solo leaves this preview alone, so the pixel keeps colour 15 from the refresh.
    EXPECT_EQ(p[1].image.Pixel(4, 4), f.Color(15));
}

TEST(CellStyle, ChangingThePaletteKeepsIndicesNumbersAndTooltips) {
    DesignFixture f(1);
    f.module.PatternGrid(1, 1) = 3;
    f.Refresh();
    f.module.CurrentPalette = 9;
    f.Refresh();
    EXPECT_EQ(f.module.PatternGrid(1, 1), 3);
    EXPECT_EQ(f.view.lblCell(1).caption, "3");
    EXPECT_EQ(f.view.lblCell(1).toolTip, "3");
    EXPECT_EQ(f.view.lblCell(1).background, f.module.PaletteColors(3, 9));
}

} // namespace
