/*
 * Drives mouse clicks on pattern cells under the single, fill and line tools and checks what they
 * leave behind, then tests FloodFillQueue and LineCells directly. Click turns a row and column
 * into a cell number and hands it to CellMouseDown. Results are read from shared state:
 * PatternGrid, UndoGrid and SelectedColor in the module, and the tool, started line, undo button
 * and labels in the view. Tool, colour and marker values therefore have to be set before the click
 * under test.
 */
#include "design/PaintTools.h"

#include "DesignFixture.h"

#include <gtest/gtest.h>

namespace {

// The tests count on a grid that starts with 1 in each cell and on 15 as the selected colour.
struct PaintFixture : DesignFixture {
    PaintFixture() : DesignFixture(1, 1) { Refresh(); }
    // A new editor is built for each click, so a line started by one click can be finished by the
    // next only because its start is kept in the view.
    void Click(int row, int column, MouseButton button = MouseButton::Left) {
        DesignEditor editor = Editor();
        CellMouseDown(editor, CellNumber(row, column), button);
    }
    // Scans row by row, so the result is in reading order whatever order the cells were painted
    // in; expected lists must be written that way.
    std::vector<CellPosition> CellsHolding(int v) const {
        std::vector<CellPosition> cells;
        for (int r = 1; r <= 32; ++r) {
            for (int c = 1; c <= 32; ++c) {
                if (module.PatternGrid(r, c) == v) {
                    // CellPosition takes the column first, the reverse of Click and PatternGrid:
                    // Click(4, 7) is expected as {7, 4}.
                    cells.push_back({c, r});
                }
            }
        }
        return cells;
    }
};

TEST(PaintTools, SinglePaintsTheClickedCellAfterTheUndoCopy) {
    PaintFixture f;
    f.module.SelectedColor = 9;
    f.Click(4, 7);
    EXPECT_EQ(f.CellsHolding(9), (std::vector<CellPosition>{{7, 4}}));
    // 1 is the value from before the paint; a copy taken after it would hold 9.
    EXPECT_EQ(f.module.UndoGrid(4, 7), 1);
    EXPECT_TRUE(f.view.undoEnabled);
    EXPECT_EQ(f.view.lblCell(CellNumber(4, 7)).caption, "9");
    // Pixels count from 0 and take x first, so row 4, column 7 is pixel (6, 3).
    EXPECT_EQ(f.view.picTureDT[0].image.Pixel(6, 3), f.Color(9));
}

TEST(PaintTools, WithoutADrawingColourALeftClickOnlyTakesTheUndoCopy) {
    PaintFixture f;
    f.module.PatternGrid(1, 1) = 0;
    f.Click(1, 1, MouseButton::Right); // selects the hidden optColor(0)
    EXPECT_EQ(f.module.SelectedColor, 0);
    EXPECT_EQ(f.view.frmSelectedColor.selected, 0);
    // 7 occurs nowhere in the pattern, so the tables can only match if the click really copied the
    // grid.
    f.module.UndoGrid.Fill(7);
    f.Click(5, 5);
    EXPECT_EQ(f.module.UndoGrid, f.module.PatternGrid);
    EXPECT_EQ(f.module.PatternGrid(5, 5), 1);
    EXPECT_TRUE(f.view.undoEnabled);
}

TEST(PaintTools, RightClickPicksTheColourAndMiddleDoesNothing) {
    PaintFixture f;
    f.module.PatternGrid(3, 3) = 9;
    f.view.tool = PaintTool::Line;
    f.Click(1, 1); // starts a line
    // The left click above already took a copy and enabled the button, so both are reset to make
    // any effect of the right click visible.
    f.module.UndoGrid.Fill(4);
    f.view.undoEnabled = false;
    f.Click(3, 3, MouseButton::Right);
    EXPECT_EQ(f.module.SelectedColor, 9);
    EXPECT_EQ(f.view.frmSelectedColor.selected, 9);
    EXPECT_EQ(f.view.line.LineStartColumn, 1); // a started line stays
    EXPECT_EQ(f.module.UndoGrid(1, 1), 4);     // no undo copy
    EXPECT_FALSE(f.view.undoEnabled);
    const PatternTable before = f.module.PatternGrid;
    f.Click(2, 2, MouseButton::Other);
    EXPECT_EQ(f.module.PatternGrid, before);
    EXPECT_EQ(f.module.SelectedColor, 9);
    EXPECT_EQ(f.view.line.LineStartColumn, 1);
}

// No colour button stands for 20, so both the module and the frame keep the initial 15.
TEST(PaintTools, RightClickOnAValueWithoutAButtonChangesNothing) {
    PaintFixture f;
    f.module.PatternGrid(3, 3) = 20;
    f.Click(3, 3, MouseButton::Right);
    EXPECT_EQ(f.module.SelectedColor, 15);
    EXPECT_EQ(f.view.frmSelectedColor.selected, 15);
}

TEST(FloodFill, OneColourGridFillsTheWholeQueueNearestFirst) {
    PatternTable grid;
    grid.Fill(4);
    const FillQueue q = FloodFillQueue(grid, CellNumber(10, 10));
    ASSERT_EQ(q.count, 1024);
    // The start, then left, right, up, down.
    const int first[] = {CellNumber(10, 10), CellNumber(10, 9),  CellNumber(10, 11),
                         CellNumber(9, 10),  CellNumber(11, 10), CellNumber(10, 8)};
    // The sixth entry, row 10, column 8, is the left neighbour of the second entry: cells are
    // expanded in the order they were queued.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(q.cells[static_cast<std::size_t>(i)], first[i]) << "queue position " << i + 1;
    }
    // Breadth first: the distance from the start never falls along the queue.
    int last = 0;
    // With one colour there are no walls to go round, so the steps from the start equal the row
    // difference plus the column difference.
    for (int i = 0; i < q.count; ++i) {
        const int n = q.cells[static_cast<std::size_t>(i)];
        const int distance = std::abs(CellRow(n) - 10) + std::abs(CellColumn(n) - 10);
        ASSERT_GE(distance, last) << "queue position " << i + 1;
        last = distance;
    }
}

// Cells (1, 1) and (2, 2) share colour 1 but touch only at a corner; the two cells that join them
// hold 2 and 3.
TEST(FloodFill, NeverCrossesADiagonal) {
    PaintFixture f;
    f.module.PatternGrid.Fill(5);
    f.module.PatternGrid(1, 1) = 1;
    f.module.PatternGrid(2, 2) = 1;
    f.module.PatternGrid(1, 2) = 2;
    f.module.PatternGrid(2, 1) = 3;
    f.view.tool = PaintTool::Fill;
    f.module.SelectedColor = 8;
    f.Click(1, 1);
    EXPECT_EQ(f.CellsHolding(8), (std::vector<CellPosition>{{1, 1}}));
    EXPECT_EQ(f.module.PatternGrid(2, 2), 1);
}

TEST(FloodFill, PaintsTheConnectedRegionOnly) {
    PaintFixture f;
    // A wall of colour 2 down column 5 splits the grid; the fill stays on its side.
    for (int r = 1; r <= 32; ++r) {
        f.module.PatternGrid(r, 5) = 2;
    }
    f.view.tool = PaintTool::Fill;
    f.module.SelectedColor = 6;
    f.Click(7, 2);
    // Columns 1 to 4 of 32 rows, 128 cells, lie on the clicked side of the wall.
    EXPECT_EQ(f.CellsHolding(6).size(), 4u * 32);
    EXPECT_EQ(f.module.PatternGrid(7, 6), 1);
    EXPECT_EQ(f.module.PatternGrid(7, 5), 2);
}

TEST(FloodFill, SameColourRepaintsAndStillTakesTheCopy) {
    PaintFixture f;
    f.view.tool = PaintTool::Fill;
    f.module.SelectedColor = 1;
    f.module.UndoGrid.Fill(9);
    // Cleared after the fixture's refresh, so the damage checked below comes from this click
    // alone. A fill that stopped early because old and new colour are equal would leave it empty.
    f.view.damage.Clear();
    f.Click(16, 16);
    EXPECT_EQ(f.CellsHolding(1).size(), 1024u);
    EXPECT_EQ(f.module.UndoGrid(1, 1), 1);
    EXPECT_TRUE(f.view.undoEnabled);
    EXPECT_EQ(f.view.damage.firstRow, 1);
    EXPECT_EQ(f.view.damage.lastColumn, 32);
}

// Case gives column before row for both ends. The longer direction is stepped one cell at a time
// and the other coordinate is rounded, so a vertical line needs no slope by column. Equal ends
// give an empty list, which is why two clicks on one cell paint nothing.
TEST(LineTool, CellsFollowTheSlopeFormulas) {
    struct Case {
        int c1, r1, c2, r2;
        std::vector<CellPosition> cells;
    };
    const Case cases[] = {
        {1, 2, 3, 3, {{1, 2}, {2, 3}, {3, 3}}}, // m = 0.5, k = 1.5; 2.5 rounds up
        {3, 3, 1, 2, {{3, 3}, {2, 3}, {1, 2}}}, // the other way: from the first click
        {5, 7, 5, 2, {{5, 7}, {5, 6}, {5, 5}, {5, 4}, {5, 3}, {5, 2}}},
        {2, 4, 6, 4, {{2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}}},
        {1, 1, 3, 3, {{1, 1}, {2, 2}, {3, 3}}}, // a diagonal goes by row
        {4, 1, 1, 4, {{4, 1}, {3, 2}, {2, 3}, {1, 4}}},
        {1, 1, 2, 4, {{1, 1}, {1, 2}, {2, 3}, {2, 4}}}, // m = 1/3: 1.33, 1.67 round to 1, 2
        {2, 2, 2, 2, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LineCells(c.c1, c.r1, c.c2, c.r2), c.cells)
            << "from column " << c.c1 << ", row " << c.r1 << " to column " << c.c2 << ", row " << c.r2;
    }
    const std::vector<CellPosition> diagonal = LineCells(1, 1, 32, 32);
    ASSERT_EQ(diagonal.size(), 32u);
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(diagonal[static_cast<std::size_t>(i)], (CellPosition{i + 1, i + 1})) << "step " << i;
    }
}

TEST(LineTool, TwoClicksPaintTheLineAndReturnToIdle) {
    PaintFixture f;
    f.view.tool = PaintTool::Line;
    f.module.SelectedColor = 3;
    f.Click(2, 1); // row 2, column 1
    // The state holds the start column, then the start row; the end stays 0, 0 until a second
    // click.
    EXPECT_EQ(f.view.line, (LineToolState{1, 2, 0, 0}));
    EXPECT_TRUE(f.CellsHolding(3).empty());
    EXPECT_TRUE(f.view.undoEnabled);
    f.Click(3, 3);
    EXPECT_EQ(f.CellsHolding(3), (std::vector<CellPosition>{{1, 2}, {2, 3}, {3, 3}}));
    EXPECT_EQ(f.view.line, LineToolState{});
}

// Both clicks take the undo copy of an unchanged grid, so UndoGrid ends up equal to the pattern.
TEST(LineTool, TheSameCellTwicePaintsNothingAndUndoGivesTheGridBack) {
    PaintFixture f;
    f.view.tool = PaintTool::Line;
    f.module.SelectedColor = 3;
    const PatternTable before = f.module.PatternGrid;
    f.Click(6, 6);
    f.Click(6, 6);
    EXPECT_EQ(f.module.PatternGrid, before);
    EXPECT_EQ(f.module.UndoGrid, before);
    EXPECT_EQ(f.view.line, LineToolState{});
}

// Choosing Line while Line is already active also drops the start: the click on (5, 5) begins a
// new line instead of drawing one from (1, 1).
TEST(LineTool, ChoosingAnyToolForgetsAStartedLine) {
    for (PaintTool tool : {PaintTool::Single, PaintTool::Fill, PaintTool::Line}) {
        PaintFixture f;
        f.view.tool = PaintTool::Line;
        f.module.SelectedColor = 3;
        f.Click(1, 1);
        ChooseTool(f.view, tool);
        EXPECT_EQ(f.view.line, LineToolState{}) << "tool " << static_cast<int>(tool);
        EXPECT_EQ(f.view.tool, tool);
        if (tool == PaintTool::Line) {
            f.Click(5, 5); // starts anew
            EXPECT_EQ(f.view.line, (LineToolState{5, 5, 0, 0}));
            EXPECT_TRUE(f.CellsHolding(3).empty());
        }
    }
}

// Unticking a colour hides it in the cell label only. The pattern still takes 9, as the tooltip
// and the preview pixel show.
TEST(PaintTools, UntickedColourPaintsWhiteWithoutANumberAndTheTooltipOfTheNewValue) {
    PaintFixture f;
    f.view.chkColors(9).ticked = false;
    f.module.SelectedColor = 9;
    f.Click(2, 2);
    const LabelModel& cell = f.view.lblCell(CellNumber(2, 2));
    EXPECT_EQ(cell.background, kWhite);
    EXPECT_EQ(cell.caption, "");
    EXPECT_EQ(cell.toolTip, "9");
    EXPECT_EQ(f.view.picTureDT[0].image.Pixel(1, 1), f.Color(9));
}

} // namespace
