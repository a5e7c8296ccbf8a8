#include "design/CopyAlong.h"

#include "DesignFixture.h"
#include "design/CopyAlongLayout.h"
#include "design/PatternEdits.h"
#include "design/SetCell.h"

#include <gtest/gtest.h>

namespace {

// Colour 15 everywhere but 40 cells of 3 (rows 1 and 2, columns 1..20), 12 of 7 (row 3, columns
// 1..12) and 12 of 2 (row 4, columns 21..32): 7 and 2 tie on count.
PatternTable CountedPattern() {
    PatternTable pattern;
    pattern.Fill(15);
    for (int c = 1; c <= 20; ++c) {
        pattern(1, c) = pattern(2, c) = 3;
    }
    for (int c = 1; c <= 12; ++c) {
        pattern(3, c) = 7;
        pattern(4, 20 + c) = 2;
    }
    return pattern;
}

std::vector<int> Colors(const std::vector<ColorCount>& counts) {
    std::vector<int> colors;
    for (const ColorCount& count : counts) {
        colors.push_back(count.color);
    }
    return colors;
}

TEST(CopyAlong, ColoursUsedAreCountedAndOrderedEitherWay) {
    const PatternTable pattern = CountedPattern();
    CopyAlongProgress progress;
    progress.Follow(pattern);
    progress.SetTicked(CellNumber(3, 1), true);  // a 7
    progress.SetTicked(CellNumber(3, 12), true); // a 7
    progress.SetTicked(CellNumber(9, 9), true);  // a 15

    const std::vector<ColorCount> byNumber = ColorsUsed(pattern, progress, ColorOrder::Number);
    EXPECT_EQ(byNumber, (std::vector<ColorCount>{{2, 12, 12}, {3, 40, 40}, {7, 12, 10}, {15, 960, 959}}));
    EXPECT_EQ(Colors(ColorsUsed(pattern, progress, ColorOrder::Count)), (std::vector<int>{15, 3, 2, 7}));
    EXPECT_EQ(ColorLeftText(byNumber[2]), "Color 7: 10 of 12 left");
    EXPECT_EQ(ColorLeftText({7, 40, 12}), "Color 7: 12 of 40 left");
}

TEST(CopyAlong, NextAndPreviousGoRoundTheChosenOrder) {
    const PatternTable pattern = CountedPattern();
    struct Case {
        ColorOrder order;
        int from;
        int step;
        int to;
    };
    const Case cases[] = {
        {ColorOrder::Number, 2, 1, 3}, {ColorOrder::Number, 15, 1, 2},  {ColorOrder::Number, 2, -1, 15},
        {ColorOrder::Number, 0, 1, 2}, {ColorOrder::Number, 0, -1, 15}, {ColorOrder::Count, 15, 1, 3},
        {ColorOrder::Count, 3, 1, 2},  {ColorOrder::Count, 7, 1, 15},   {ColorOrder::Count, 15, -1, 7},
        {ColorOrder::Number, 9, 1, 2}, // a colour no longer used starts the round afresh
    };
    for (const Case& c : cases) {
        CopyAlongState state;
        state.order = c.order;
        state.color = c.from;
        StepColor(state, pattern, c.step);
        EXPECT_EQ(state.color, c.to) << "from " << c.from << " step " << c.step << " order "
                                     << static_cast<int>(c.order);
    }
}

TEST(CopyAlong, TurningOnStartsAtTheFirstColourOfTheOrderAndKeepsAChosenOne) {
    const PatternTable pattern = CountedPattern();
    CopyAlongState state;
    state.order = ColorOrder::Count;
    SetCopyAlongOn(state, pattern, true);
    EXPECT_EQ(state.color, 15);
    ChooseColor(state, 7);
    SetCopyAlongOn(state, pattern, false);
    SetCopyAlongOn(state, pattern, true);
    EXPECT_EQ(state.color, 7);
    EXPECT_EQ(CopyAlongReadOut(state, pattern), "Color 7: 12 of 12 left");
}

TEST(CopyAlong, KeysAndPressesTickAndMove) {
    const PatternTable pattern = CountedPattern();
    CopyAlongState state;
    SetCopyAlongOn(state, pattern, true);
    ChooseColor(state, 7);

    // By colour: the cursor moves within the grid; Space ticks only a cell of the colour.
    PressCopyAlongKey(state, pattern, CopyAlongKey::Up);
    PressCopyAlongKey(state, pattern, CopyAlongKey::Left);
    EXPECT_EQ(state.cursor, CellNumber(1, 1));
    PressCopyAlongKey(state, pattern, CopyAlongKey::Tick); // a 3
    EXPECT_EQ(state.progress.TickedCount(), 0);
    PressCopyAlongKey(state, pattern, CopyAlongKey::Down);
    PressCopyAlongKey(state, pattern, CopyAlongKey::Down);
    PressCopyAlongKey(state, pattern, CopyAlongKey::Right);
    EXPECT_EQ(state.cursor, CellNumber(3, 2));
    PressCopyAlongKey(state, pattern, CopyAlongKey::Tick);
    EXPECT_TRUE(state.progress.Ticked(CellNumber(3, 2)));
    PressCopyAlongKey(state, pattern, CopyAlongKey::Tick); // again: a slip taken back
    EXPECT_FALSE(state.progress.Ticked(CellNumber(3, 2)));

    PressCopyAlongCell(state, pattern, CellNumber(3, 5), false);
    EXPECT_TRUE(state.progress.Ticked(CellNumber(3, 5)));
    EXPECT_EQ(state.cursor, CellNumber(3, 5));
    PressCopyAlongCell(state, pattern, CellNumber(1, 5), false); // a dimmed cell: not ticked
    EXPECT_FALSE(state.progress.Ticked(CellNumber(1, 5)));
    PressCopyAlongCell(state, pattern, CellNumber(1, 5), true); // its colour comes up instead
    EXPECT_EQ(state.color, 3);
    PressCopyAlongKey(state, pattern, CopyAlongKey::NextColor);
    EXPECT_EQ(state.color, 7);
    PressCopyAlongKey(state, pattern, CopyAlongKey::PreviousColor);
    PressCopyAlongKey(state, pattern, CopyAlongKey::PreviousColor);
    EXPECT_EQ(state.color, 2);

    // By row: Up and Down move the row, held to 1..32; Enter ticks it and the next comes up.
    ChooseWay(state, pattern, CopyAlongWay::ByRow);
    PressCopyAlongKey(state, pattern, CopyAlongKey::Up);
    EXPECT_EQ(state.row, 1);
    PressCopyAlongKey(state, pattern, CopyAlongKey::NextColor); // not a row key
    EXPECT_EQ(state.color, 2);
    PressCopyAlongKey(state, pattern, CopyAlongKey::Down);
    PressCopyAlongKey(state, pattern, CopyAlongKey::Down);
    EXPECT_EQ(CopyAlongReadOut(state, pattern), "Row 3: 12 \xC3\x97 7, 20 \xC3\x97 15");
    PressCopyAlongKey(state, pattern, CopyAlongKey::Tick);
    EXPECT_TRUE(RowDone(state, 3));
    EXPECT_EQ(state.row, 4);
    EXPECT_EQ(CopyAlongProgressText(state), "This row: 32 of 32 left. Rows done: 1 of 32");
    PressCopyAlongCell(state, pattern, CellNumber(3, 9), false); // another row: it comes up
    EXPECT_EQ(state.row, 3);
    EXPECT_TRUE(RowDone(state, 3));
    PressCopyAlongKey(state, pattern, CopyAlongKey::Tick); // a done row is unticked and stays
    EXPECT_FALSE(state.progress.Ticked(CellNumber(3, 1)));
    EXPECT_EQ(state.row, 3);
    PressCopyAlongCell(state, pattern, CellNumber(3, 9), false); // in the row: that cell alone
    EXPECT_EQ(state.progress.TickedCount(), 1);

    state.row = 32;
    PressCopyAlongKey(state, pattern, CopyAlongKey::Tick);
    EXPECT_EQ(state.row, 32);
    EXPECT_TRUE(RowDone(state, 32));
}

TEST(CopyAlong, OnlyTheCellsWhoseLookChangesAreRepainted) {
    const PatternTable pattern = CountedPattern();
    CopyAlongState state;
    EXPECT_TRUE(UpdateLook(state, pattern).empty()); // off: nothing shown

    SetCopyAlongOn(state, pattern, true);
    ChooseColor(state, 3);
    EXPECT_EQ(UpdateLook(state, pattern).size(), 1024u);
    EXPECT_EQ(state.look(CellNumber(1, 1)).emphasis, CellEmphasis::Highlight);
    EXPECT_EQ(state.look(CellNumber(3, 1)).emphasis, CellEmphasis::Dim);

    ChooseColor(state, 7);
    const std::vector<int> switched = UpdateLook(state, pattern);
    EXPECT_EQ(switched.size(), 52u); // the 40 cells of 3 and the 12 of 7
    for (int n : switched) {
        const int v = pattern(CellRow(n), CellColumn(n));
        EXPECT_TRUE(v == 3 || v == 7) << "cell " << n;
    }
    EXPECT_TRUE(UpdateLook(state, pattern).empty());

    MoveCursor(state, 0, 1);
    EXPECT_EQ(UpdateLook(state, pattern), (std::vector<int>{1, 2}));

    ChooseWay(state, pattern, CopyAlongWay::ByRow);
    state.row = 5;
    UpdateLook(state, pattern);
    StepRow(state, 1);
    const std::vector<int> moved = UpdateLook(state, pattern);
    EXPECT_EQ(moved.size(), 64u);
    EXPECT_EQ(moved.front(), CellNumber(5, 1));
    EXPECT_EQ(moved.back(), CellNumber(6, 32));

    TickRow(state);
    EXPECT_EQ(UpdateLook(state, pattern).size(), 64u); // row 6 ticked, row 7 highlighted

    SetCopyAlongOn(state, pattern, false);
    EXPECT_EQ(UpdateLook(state, pattern).size(), 1024u);
    EXPECT_EQ(state.look, CopyAlongLook{});      // off again: the normal display exactly
    EXPECT_EQ(state.progress.TickedCount(), 32); // the ticks are kept for next time
}

TEST(CopyAlong, AnEditUnticksTheCellsItChangesAndANewPatternStartsAfresh) {
    DesignFixture f(1, 15);
    f.module.PatternGrid(1, 1) = 4;
    f.Refresh();
    CopyAlongState& state = f.view.copyAlong;
    SetCopyAlongOn(state, f.module.PatternGrid, true);
    for (int n = 1; n <= 64; ++n) {
        state.progress.SetTicked(n, true);
    }
    DesignEditor editor = f.Editor();
    SetCell(editor, 2, 1, 15); // the same colour again: still as entered
    EXPECT_TRUE(state.progress.Ticked(CellNumber(1, 2)));
    SetCell(editor, 3, 1, 9);
    EXPECT_FALSE(state.progress.Ticked(CellNumber(1, 3)));
    EXPECT_EQ(state.progress.TickedCount(), 63);

    MirrorHorizontally(editor); // row 1 changes at columns 1, 3, 30 and 32 only
    EXPECT_EQ(state.progress.TickedCount(), 60);
    EXPECT_FALSE(state.progress.Ticked(CellNumber(1, 32)));
    EXPECT_TRUE(state.progress.Ticked(CellNumber(1, 31)));

    f.module.CurrentPalette = 5; // another palette, the same pattern: kept
    f.Refresh();
    EXPECT_EQ(state.progress.TickedCount(), 60);

    f.module.PatternGrid(20, 20) = 1; // another pattern put in without SetCell, as a load does
    f.Refresh();
    EXPECT_EQ(state.progress.TickedCount(), 0);
}

// The ticks of a pattern come back in a new window (a new state) on the same memory, and only for
// that pattern; an edit takes them along under the edited pattern, "Start again" forgets them.
TEST(CopyAlong, TheMemoryBringsAPatternsTicksBackAndFollowsItsEdits) {
    TickMemory memory;
    DesignFixture f(1, 15);
    f.module.PatternGrid = CountedPattern();
    f.view.copyAlong.memory = &memory;
    f.Refresh();
    CopyAlongState& state = f.view.copyAlong;
    SetCopyAlongOn(state, f.module.PatternGrid, true);
    PressCopyAlongCell(state, f.module.PatternGrid, CellNumber(1, 1), false); // colour 2 is chosen:
    EXPECT_EQ(state.progress.TickedCount(), 0);                               // (1, 1) is a 3
    ChooseColor(state, 3);
    PressCopyAlongCell(state, f.module.PatternGrid, CellNumber(1, 1), false);
    PressCopyAlongCell(state, f.module.PatternGrid, CellNumber(2, 5), false);
    EXPECT_TRUE(RememberTicks(state));
    EXPECT_FALSE(RememberTicks(state)) << "nothing new";

    const PatternTable counted = f.module.PatternGrid;
    auto reopen = [&](const PatternTable& pattern) {
        DesignFixture next(1, 15);
        next.module.PatternGrid = pattern;
        next.view.copyAlong.memory = &memory;
        next.Refresh();
        return next.view.copyAlong.progress.Ticks();
    };
    CellTicks expected;
    expected.set(CellNumber(1, 1) - 1);
    expected.set(CellNumber(2, 5) - 1);
    EXPECT_EQ(reopen(counted), expected);
    PatternTable other = counted;
    other(32, 32) = 1;
    EXPECT_TRUE(reopen(other).none());

    DesignEditor editor = f.Editor();
    SetCell(editor, 1, 1, 9); // unticks (1, 1)
    EXPECT_TRUE(RememberTicks(state));
    EXPECT_TRUE(reopen(counted).none()) << "the pattern before the edit is gone";
    expected.reset(CellNumber(1, 1) - 1);
    EXPECT_EQ(reopen(f.module.PatternGrid), expected);
    EXPECT_EQ(memory.Size(), 1u);

    StartAgain(state);
    EXPECT_EQ(state.progress.TickedCount(), 0);
    EXPECT_TRUE(RememberTicks(state));
    EXPECT_TRUE(reopen(f.module.PatternGrid).none());
    EXPECT_EQ(memory.Size(), 0u);
}

// N and P (Tab and Shift+Tab) bring the next colour with the cursor on its first cell not ticked,
// in reading order; a colour all ticked leaves the cursor where it was.
TEST(CopyAlong, NextAndPreviousPutTheCursorOnTheColoursFirstUntickedCell) {
    const PatternTable pattern = CountedPattern();
    CopyAlongState state;
    SetCopyAlongOn(state, pattern, true); // colour 2: row 4, columns 21..32
    state.progress.SetTicked(CellNumber(1, 1), true);
    state.progress.SetTicked(CellNumber(1, 2), true);
    for (int c = 1; c <= 12; ++c) {
        state.progress.SetTicked(CellNumber(3, c), true); // all of colour 7
    }
    struct Step {
        CopyAlongKey key;
        int color;
        int cursor;
    };
    const Step steps[] = {
        {CopyAlongKey::NextColor, 3, CellNumber(1, 3)},
        {CopyAlongKey::NextColor, 7, CellNumber(1, 3)}, // none left: the cursor stays
        {CopyAlongKey::NextColor, 15, CellNumber(1, 21)},
        {CopyAlongKey::NextColor, 2, CellNumber(4, 21)},
        {CopyAlongKey::PreviousColor, 15, CellNumber(1, 21)},
    };
    for (const Step& step : steps) {
        PressCopyAlongKey(state, pattern, step.key);
        EXPECT_EQ(state.color, step.color);
        EXPECT_EQ(state.cursor, step.cursor) << "on colour " << step.color;
    }
}

// By row, Left and Right walk the row's runs and Enter ticks the run and moves on, after the last
// run to the next row's first; the run is what the grid outlines.
TEST(CopyAlong, ByRowTheRunsAreWalkedTickedAndOutlined) {
    PatternTable pattern = CountedPattern(); // row 3: 12 × 7, 20 × 15
    pattern(3, 20) = 9;                      // now 12 × 7, 7 × 15, 1 × 9, 12 × 15
    CopyAlongState state;
    SetCopyAlongOn(state, pattern, true);
    ChooseWay(state, pattern, CopyAlongWay::ByRow);
    state.row = 3;
    EXPECT_EQ(state.run, 0) << "the whole row until a run is chosen";

    PressCopyAlongKey(state, pattern, CopyAlongKey::Left); // from the whole row: the last run
    EXPECT_EQ(state.run, 4);
    PressCopyAlongKey(state, pattern, CopyAlongKey::Right); // held to the row's runs
    EXPECT_EQ(state.run, 4);
    for (int i = 0; i < 5; ++i) {
        PressCopyAlongKey(state, pattern, CopyAlongKey::Left);
    }
    EXPECT_EQ(state.run, 1);
    PressCopyAlongKey(state, pattern, CopyAlongKey::Right);
    PressCopyAlongKey(state, pattern, CopyAlongKey::Right);
    UpdateLook(state, pattern);
    for (int c = 1; c <= 32; ++c) {
        const CellMark& mark = state.look(CellNumber(3, c));
        EXPECT_EQ(mark.run, c == 20) << "column " << c;
        EXPECT_EQ(mark.runStart && mark.runEnd, c == 20) << "column " << c;
    }

    PressCopyAlongKey(state, pattern, CopyAlongKey::Left);
    UpdateLook(state, pattern);
    EXPECT_TRUE(state.look(CellNumber(3, 13)).runStart);
    EXPECT_TRUE(state.look(CellNumber(3, 19)).runEnd);
    EXPECT_FALSE(state.look(CellNumber(3, 13)).runEnd || state.look(CellNumber(3, 16)).runStart);
    EXPECT_FALSE(state.look(CellNumber(3, 12)).run || state.look(CellNumber(3, 20)).run);

    PressCopyAlongKey(state, pattern, CopyAlongKey::Tick); // 7 × 15 ticked, on to 1 × 9
    EXPECT_EQ(state.progress.TickedCount(), 7);
    EXPECT_TRUE(state.progress.Ticked(CellNumber(3, 13)) && state.progress.Ticked(CellNumber(3, 19)));
    EXPECT_EQ(state.run, 3);
    PressCopyAlongKey(state, pattern, CopyAlongKey::Tick);
    PressCopyAlongKey(state, pattern, CopyAlongKey::Tick); // the last run: the next row's first
    EXPECT_EQ(state.row, 4);
    EXPECT_EQ(state.run, 1);
    EXPECT_EQ(state.progress.TickedCount(), 20);

    PressCopyAlongKey(state, pattern, CopyAlongKey::Up); // a row moved keeps walking, from its first run
    EXPECT_EQ(state.row, 3);
    EXPECT_EQ(state.run, 1);
    PressCopyAlongKey(state, pattern, CopyAlongKey::Right);
    PressCopyAlongKey(state, pattern, CopyAlongKey::Tick); // a run all ticked is unticked and stays
    EXPECT_EQ(state.progress.TickedCount(), 13);
    EXPECT_EQ(state.run, 2);

    state.row = 32;
    state.run = 1; // row 32 is one run of 15: ticked, and the walk stays on the last row
    PressCopyAlongKey(state, pattern, CopyAlongKey::Tick);
    EXPECT_TRUE(RowDone(state, 32));
    EXPECT_EQ(state.row, 32);
}

TEST(CopyAlong, OnTheWindowGrowsForThePanelAndThePaintingToolsAreOff) {
    DesignFixture f;
    f.Refresh();
    f.view.undoEnabled = true;
    const ClientSize normal{669, 502};
    const ClientSize off = CopyAlongClientSize(f.view, normal);
    EXPECT_EQ(off.width, 669);
    EXPECT_EQ(off.height, 502);
    EXPECT_FALSE(CopyAlongPanelPlace(f.view).visible);
    for (int i = 0; i < kToolControlCount; ++i) {
        EXPECT_TRUE(ToolEnabled(f.view, static_cast<ToolControl>(i))) << "tool " << i;
    }

    SetCopyAlongOn(f.view.copyAlong, f.module.PatternGrid, true);
    const ControlPlace panel = CopyAlongPanelPlace(f.view);
    EXPECT_TRUE(panel.visible);
    EXPECT_DOUBLE_EQ(panel.left, 582 + 65 + 15); // beside the tool column
    EXPECT_DOUBLE_EQ(panel.top, 14);
    EXPECT_DOUBLE_EQ(panel.top + panel.height, 460); // down to the grid's bottom edge
    const ClientSize grown = CopyAlongClientSize(f.view, normal);
    EXPECT_DOUBLE_EQ(grown.width, panel.left + panel.width + 14);
    EXPECT_DOUBLE_EQ(grown.height, 502); // the grid's window is tall enough already
    const bool enabled[kToolControlCount] = {false, false, false, false, false, false,
                                             false, true,  true,  true,  true};
    for (int i = 0; i < kToolControlCount; ++i) {
        EXPECT_EQ(ToolEnabled(f.view, static_cast<ToolControl>(i)), enabled[i]) << "tool " << i;
    }

    DesignViewOptions small;
    small.CellSide = "5";
    f.Refresh(small); // a small grid: the panel keeps its height and the window grows down
    const ControlPlace tall = CopyAlongPanelPlace(f.view);
    EXPECT_DOUBLE_EQ(tall.height, 420);
    EXPECT_DOUBLE_EQ(CopyAlongClientSize(f.view, {400, 250}).height, tall.top + 420 + 14);
}

} // namespace
