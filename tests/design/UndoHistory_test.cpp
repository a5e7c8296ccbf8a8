#include "design/PatternUndo.h"

#include "DesignFixture.h"
#include "design/CopyAlongLayout.h"
#include "design/PaintTools.h"
#include "design/PatternEdits.h"

#include <gtest/gtest.h>

namespace {

struct HistoryFixture : DesignFixture {
    HistoryFixture() {
        Refresh();
        editor = std::make_unique<DesignEditor>(Editor());
    }
    void Paint(PaintTool tool, int color, int row, int column) {
        if (view.tool != tool) { // choosing a tool again would forget a started line
            ChooseTool(view, tool);
        }
        module.SelectedColor = static_cast<std::int16_t>(color);
        CellMouseDown(*editor, CellNumber(row, column), MouseButton::Left);
    }
    int UndosOffered() {
        int undos = 0;
        while (ToolEnabled(view, ToolControl::cmdUndo)) {
            RestoreUndo(*editor);
            ++undos;
        }
        return undos;
    }
    std::unique_ptr<DesignEditor> editor;
};

// Each tool's click is one step: Undo walks back through them in turn, and Redo forward again.
TEST(UndoHistory, UndoGoesBackOneEditAtATimeAndRedoComesForward) {
    HistoryFixture f;
    std::vector<PatternTable> states{f.module.PatternGrid};
    f.Paint(PaintTool::Single, 4, 10, 10);
    states.push_back(f.module.PatternGrid);
    f.Paint(PaintTool::Line, 6, 1, 1); // the line's first click paints nothing
    f.Paint(PaintTool::Line, 6, 1, 32);
    states.push_back(f.module.PatternGrid);
    f.Paint(PaintTool::Fill, 2, 20, 20); // all the 15s
    states.push_back(f.module.PatternGrid);
    ClearPattern(*f.editor);
    states.push_back(f.module.PatternGrid);
    ASSERT_EQ(states.size(), 5u);
    EXPECT_FALSE(RedoEnabled(f.view));

    for (std::size_t i = states.size() - 1; i-- > 0;) {
        ASSERT_TRUE(ToolEnabled(f.view, ToolControl::cmdUndo)) << "before undoing to state " << i;
        RestoreUndo(*f.editor);
        EXPECT_EQ(f.module.PatternGrid, states[i]) << "undone to state " << i;
        EXPECT_TRUE(RedoEnabled(f.view)) << "undone to state " << i;
    }
    EXPECT_FALSE(f.view.undoEnabled) << "the history is used up";

    for (std::size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(RedoEnabled(f.view)) << "before redoing to state " << i;
        RestoreRedo(*f.editor);
        EXPECT_EQ(f.module.PatternGrid, states[i]) << "redone to state " << i;
        EXPECT_TRUE(f.view.undoEnabled) << "redone to state " << i;
    }
    EXPECT_FALSE(RedoEnabled(f.view));
    RestoreRedo(*f.editor); // nothing left to redo: nothing changes
    EXPECT_EQ(f.module.PatternGrid, states.back());

    // Undo and redo mixed: the history is the same walk.
    RestoreUndo(*f.editor);
    RestoreUndo(*f.editor);
    EXPECT_EQ(f.module.PatternGrid, states[2]);
    RestoreRedo(*f.editor);
    EXPECT_EQ(f.module.PatternGrid, states[3]);
    EXPECT_EQ(f.UndosOffered(), 3);
    EXPECT_EQ(f.module.PatternGrid, states[0]);
}

// The first Undo after an edit gives the one-step undo copy exactly: a mirror after the paint goes
// with it, and after clicks that changed nothing it gives the pattern as it was at the last click.
TEST(UndoHistory, TheFirstUndoGivesWhatTheOneStepCopyGives) {
    struct Case {
        const char* what;
        void (*edits)(HistoryFixture&);
    };
    const Case cases[] = {
        {"paint, paint, mirror",
         [](HistoryFixture& f) {
             f.Paint(PaintTool::Single, 3, 1, 1);
             f.Paint(PaintTool::Single, 5, 2, 2);
             MirrorHorizontally(*f.editor);
         }},
        {"paint, then a line of two clicks on one cell",
         [](HistoryFixture& f) {
             f.Paint(PaintTool::Single, 3, 1, 1);
             f.Paint(PaintTool::Line, 7, 5, 5);
             f.Paint(PaintTool::Line, 7, 5, 5);
         }},
        {"paint, mirror, a click without a drawing colour",
         [](HistoryFixture& f) {
             f.Paint(PaintTool::Single, 3, 1, 1);
             MirrorVertically(*f.editor);
             f.Paint(PaintTool::Single, 0, 9, 9);
         }},
        {"fill, clear",
         [](HistoryFixture& f) {
             f.Paint(PaintTool::Fill, 8, 4, 4);
             ClearPattern(*f.editor);
         }},
    };
    for (const Case& c : cases) {
        HistoryFixture f;
        c.edits(f);
        const PatternTable oneStepCopy = f.module.UndoGrid;
        RestoreUndo(*f.editor);
        EXPECT_EQ(f.module.PatternGrid, oneStepCopy) << c.what;
    }
}

// A copy equal to the one before it is no step of its own: after a paint, a click that changed
// nothing and another paint, two Undos go back to the start.
TEST(UndoHistory, ClicksThatChangeNothingAddNoStep) {
    HistoryFixture f;
    const PatternTable start = f.module.PatternGrid;
    f.Paint(PaintTool::Single, 3, 1, 1);
    const PatternTable first = f.module.PatternGrid;
    f.Paint(PaintTool::Line, 7, 5, 5);      // a line started, nothing painted
    f.Paint(PaintTool::Single, 15, 30, 30); // 15 on 15
    f.Paint(PaintTool::Single, 9, 2, 2);
    RestoreUndo(*f.editor);
    EXPECT_EQ(f.module.PatternGrid, first);
    RestoreUndo(*f.editor);
    EXPECT_EQ(f.module.PatternGrid, start);
    EXPECT_FALSE(f.view.undoEnabled);
}

TEST(UndoHistory, HoldsItsStepsAndDropsTheOldest) {
    HistoryFixture f;
    ASSERT_GE(UndoHistory::kSteps, 200u);
    std::vector<PatternTable> states{f.module.PatternGrid};
    const int edits = static_cast<int>(UndoHistory::kSteps) + 44;
    for (int i = 0; i < edits; ++i) {
        f.Paint(PaintTool::Single, i % 14 + 1, i / 32 + 1, i % 32 + 1); // never 15: each edit shows
        states.push_back(f.module.PatternGrid);
    }
    EXPECT_EQ(f.UndosOffered(), static_cast<int>(UndoHistory::kSteps));
    EXPECT_EQ(f.module.PatternGrid, states[states.size() - 1 - UndoHistory::kSteps]);
    int redos = 0;
    while (RedoEnabled(f.view)) {
        RestoreRedo(*f.editor);
        ++redos;
    }
    EXPECT_EQ(redos, static_cast<int>(UndoHistory::kSteps));
    EXPECT_EQ(f.module.PatternGrid, states.back());
}

TEST(UndoHistory, AnEditForgetsTheRedoAndANewPatternForgetsEverything) {
    HistoryFixture f;
    f.Paint(PaintTool::Single, 3, 1, 1);
    f.Paint(PaintTool::Single, 4, 1, 2);
    RestoreUndo(*f.editor);
    ASSERT_TRUE(RedoEnabled(f.view));
    f.Paint(PaintTool::Single, 5, 1, 3);
    EXPECT_FALSE(RedoEnabled(f.view)) << "an edit after an undo";
    EXPECT_EQ(f.UndosOffered(), 2);

    f.Paint(PaintTool::Single, 3, 1, 1);
    f.Paint(PaintTool::Single, 4, 1, 2);
    RestoreUndo(*f.editor);
    StartNewHistory(f.view);
    EXPECT_FALSE(f.view.undoEnabled) << "another pattern loaded";
    EXPECT_FALSE(RedoEnabled(f.view)) << "another pattern loaded";
    f.Paint(PaintTool::Single, 6, 8, 8);
    EXPECT_EQ(f.UndosOffered(), 1) << "the steps before the load are gone";

    // While copy along is on, neither is offered, and both come back as they were.
    f.Paint(PaintTool::Single, 7, 8, 9);
    RestoreUndo(*f.editor);
    SetCopyAlongOn(f.view.copyAlong, f.module.PatternGrid, true);
    EXPECT_FALSE(ToolEnabled(f.view, ToolControl::cmdUndo));
    EXPECT_FALSE(RedoEnabled(f.view));
    SetCopyAlongOn(f.view.copyAlong, f.module.PatternGrid, false);
    EXPECT_TRUE(RedoEnabled(f.view));
}

} // namespace
