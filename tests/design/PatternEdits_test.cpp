/*
 * Runs whole-pattern edits (mirror, clear and undo) on a varied pattern and compares the grid, the
 * undo copy and the view with what they should be. The fixture keeps the starting pattern in
 * original, and one editor serves the whole test, so edits build on each other in sequence. Clear
 * and painting clicks replace UndoGrid, mirrors leave it alone, and RestoreUndo brings it back
 * into PatternGrid.
 */
#include "design/PatternEdits.h"

#include "DesignFixture.h"
#include "design/PaintTools.h"
#include "design/PatternUndo.h"

#include <gtest/gtest.h>

namespace {

// A pattern in which every cell differs from its mirror images.
struct EditFixture : DesignFixture {
    // The grid is filled before Refresh so that labels and picture start out matching it.
    EditFixture() {
        for (int r = 1; r <= 32; ++r) {
            for (int c = 1; c <= 32; ++c) {
                // Gives values from 1 to 15. Cell (1, 1) holds 8 + 1 = 9, while (1, 32) holds 14
                // and (32, 1) holds 12, so a flip in either direction shows.
                module.PatternGrid(r, c) = static_cast<std::int16_t>((r * 3 + c * 5) % 15 + 1);
            }
        }
        original = module.PatternGrid;
        Refresh();
        editor = std::make_unique<DesignEditor>(Editor());
    }
    // Called without a Refresh after an edit, this proves that the edit itself updated labels and
    // picture. It needs the colours ticked, since an unticked one has no caption. A failed ASSERT
    // leaves only this helper; the calling test goes on.
    void ExpectViewFollowsGrid(const std::string& what) const {
        for (int r = 1; r <= 32; ++r) {
            for (int c = 1; c <= 32; ++c) {
                const int v = module.PatternGrid(r, c);
                ASSERT_EQ(view.lblCell(CellNumber(r, c)).caption, std::to_string(v))
                    << what << " at row " << r << ", column " << c;
                ASSERT_EQ(view.picTureDT[0].image.Pixel(c - 1, r - 1), Color(v))
                    << what << " at row " << r << ", column " << c;
            }
        }
    }
    PatternTable original;
    std::unique_ptr<DesignEditor> editor;
};

TEST(Mirror, FlipsThroughSetCellWithoutAnUndoCopy) {
    EditFixture f;
    // A marker value: it must still be there at the end, after four mirrors.
    f.module.UndoGrid.Fill(2);
    MirrorHorizontally(*f.editor);
    for (int r = 1; r <= 32; ++r) {
        for (int c = 1; c <= 32; ++c) {
            // Columns count from 1, so c and 33 - c are partners: 1 with 32, 16 with 17.
            ASSERT_EQ(f.module.PatternGrid(r, c), f.original(r, 33 - c))
                << "at row " << r << ", column " << c;
        }
    }
    f.ExpectViewFollowsGrid("after the horizontal mirror");
    // The second flip cancels the first, so the vertical mirror below starts from the original
    // pattern.
    MirrorHorizontally(*f.editor);
    EXPECT_EQ(f.module.PatternGrid, f.original);

    MirrorVertically(*f.editor);
    for (int r = 1; r <= 32; ++r) {
        for (int c = 1; c <= 32; ++c) {
            ASSERT_EQ(f.module.PatternGrid(r, c), f.original(33 - r, c))
                << "at row " << r << ", column " << c;
        }
    }
    f.ExpectViewFollowsGrid("after the vertical mirror");
    // Applied on top of the vertical mirror, this gives a half turn, hence both indices are
    // reversed.
    MirrorHorizontally(*f.editor);
    for (int r = 1; r <= 32; ++r) {
        for (int c = 1; c <= 32; ++c) {
            ASSERT_EQ(f.module.PatternGrid(r, c), f.original(33 - r, 33 - c))
                << "turned, at row " << r << ", column " << c;
        }
    }
    EXPECT_FALSE(f.view.undoEnabled);
    EXPECT_EQ(f.module.UndoGrid(1, 1), 2);
}

TEST(Clear, PaintsEveryCellThenChoosesSingle) {
    EditFixture f;
    f.view.tool = PaintTool::Line;
    // A line started at column 3, row 4, which the clear has to forget along with the tool.
    f.view.line = {3, 4, 0, 0};
    f.module.SelectedColor = 6;
    ClearPattern(*f.editor);
    PatternTable six;
    six.Fill(6);
    EXPECT_EQ(f.module.PatternGrid, six);
    // The copy must be taken before painting, or it would hold 6 throughout.
    EXPECT_EQ(f.module.UndoGrid, f.original);
    EXPECT_TRUE(f.view.undoEnabled);
    EXPECT_EQ(f.view.tool, PaintTool::Single);
    EXPECT_EQ(f.view.line, LineToolState{});
    f.ExpectViewFollowsGrid("after the clear");
}

// Colour 0 means nothing to paint with: no copy is taken and the undo button stays off, yet the
// tool still changes.
TEST(Clear, WithoutADrawingColourOnlyChoosesSingle) {
    EditFixture f;
    f.view.tool = PaintTool::Fill;
    f.module.SelectedColor = 0;
    ClearPattern(*f.editor);
    EXPECT_EQ(f.module.PatternGrid, f.original);
    EXPECT_FALSE(f.view.undoEnabled);
    EXPECT_EQ(f.view.tool, PaintTool::Single);
}

// The undo table: which events take the copy and how they leave "&Undo".
TEST(Undo, EachEventTakesTheCopyAndSetsTheButtonAsTheTableSays) {
    EditFixture f;
    EXPECT_FALSE(f.view.undoEnabled) << "a new window";

    f.module.SelectedColor = 4;
    CellMouseDown(*f.editor, CellNumber(1, 1), MouseButton::Left);
    EXPECT_EQ(f.module.UndoGrid, f.original) << "left click";
    EXPECT_TRUE(f.view.undoEnabled) << "left click";
    // Kept for the last check, which shows that the click really changed something: cell (1, 1)
    // went from 9 to 4. Otherwise the undo comparisons would prove nothing.
    const PatternTable painted = f.module.PatternGrid;

    MirrorVertically(*f.editor);
    EXPECT_EQ(f.module.UndoGrid, f.original) << "mirror";
    EXPECT_TRUE(f.view.undoEnabled) << "mirror";

    f.module.CurrentPalette = 5;
    f.Refresh();
    EXPECT_EQ(f.module.UndoGrid, f.original) << "palette change and refresh";
    EXPECT_TRUE(f.view.undoEnabled) << "palette change and refresh";

    // Undo brings back the grid from before the painting click: both the paint and the mirror go.
    RestoreUndo(*f.editor);
    EXPECT_EQ(f.module.PatternGrid, f.original) << "undo";
    EXPECT_EQ(f.module.UndoGrid, f.original) << "undo";
    EXPECT_FALSE(f.view.undoEnabled) << "undo";
    f.ExpectViewFollowsGrid("undo, in palette 5");

    // SelectedColor is still 4 from the click above, so the clear has a colour to paint and takes
    // a fresh copy.
    ClearPattern(*f.editor);
    EXPECT_EQ(f.module.UndoGrid, f.original) << "clear";
    EXPECT_TRUE(f.view.undoEnabled) << "clear";
    RestoreUndo(*f.editor);
    EXPECT_EQ(f.module.PatternGrid, f.original) << "undo after clear";
    EXPECT_FALSE(f.view.undoEnabled) << "undo after clear";
    EXPECT_NE(painted, f.original);
}

TEST(Undo, ARestoreRunsColumnByColumn) {
    EditFixture f;
    f.module.UndoGrid.Fill(3);
    // One odd cell at row 32, column 1 would land in the wrong corner if rows and columns were
    // swapped. The table is filled by hand, so the restore works from UndoGrid without a click
    // before it.
    f.module.UndoGrid(32, 1) = 7;
    f.view.damage.Clear();
    RestoreUndo(*f.editor);
    EXPECT_EQ(f.module.PatternGrid, f.module.UndoGrid);
    EXPECT_EQ(f.view.damage.firstRow, 1);
    EXPECT_EQ(f.view.damage.lastRow, 32);
    EXPECT_TRUE(f.view.damage.previews);
}

} // namespace
