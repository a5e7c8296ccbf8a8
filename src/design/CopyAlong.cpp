/*
 * Tracks which cells of a pattern have been ticked, working either row by row or colour by colour.
 * Key and cell presses change a shared CopyAlongState; UpdateLook then turns that state into marks
 * and reports the cells whose marks differ from last time. Ticks belong to one pattern's contents:
 * FollowPattern drops them when the contents change and asks the memory, if there is one, for
 * those kept under the new key, while RememberTicks hands them to it.
 */
#include "design/CopyAlong.h"

#include "design/ColorCounts.h"
#include "design/DesignViewModel.h"
#include "design/RowRuns.h"

#include <algorithm>
#include <array>

namespace {

bool InRow(int n, int row) {
    return CellRow(n) == row;
}

int ColorAt(const PatternTable& pattern, int n) {
    return pattern(CellRow(n), CellColumn(n));
}

} // namespace

// Compares contents with its own copy of the pattern. The first call, or any difference, takes a
// new copy, clears all ticks and returns true; an equal pattern keeps its ticks.
bool CopyAlongProgress::Follow(const PatternTable& pattern) {
    if (following_ && pattern == pattern_) {
        return false;
    }
    pattern_ = pattern;
    following_ = true;
    ticked_.reset();
    return true;
}

// Brings the copy up to date for a single edited cell, so that the next Follow finds the patterns
// equal and the other ticks survive. Only the edited cell loses its tick, and setting the value it
// already has changes nothing.
void CopyAlongProgress::CellSet(int row, int column, int v) {
    if (!following_ || pattern_(row, column) == v) {
        return;
    }
    pattern_(row, column) = static_cast<std::int16_t>(v);
    SetTicked(CellNumber(row, column), false);
}

std::vector<ColorCount> ColorsUsed(const PatternTable& pattern, const CopyAlongProgress& progress,
                                   ColorOrder order) {
    const ColorCountTable cells = CountColors(pattern);
    std::array<int, 16> ticked{};
    // With nothing ticked the scan is skipped and the zeros stand. For colour 3 in 40 cells, 12 of
    // them ticked, the entry made below is 3, 40 and 28 left.
    if (progress.TickedCount() > 0) {
        for (int n = 1; n <= 1024; ++n) {
            const int v = ColorAt(pattern, n);
            if (v >= 1 && v <= 15 && progress.Ticked(n)) {
                ++ticked[static_cast<std::size_t>(v)];
            }
        }
    }
    std::vector<ColorCount> used;
    for (int v = 1; v <= 15; ++v) {
        if (cells(v) > 0) {
            used.push_back({v, cells(v), cells(v) - ticked[static_cast<std::size_t>(v)]});
        }
    }
    if (order == ColorOrder::Count) {
        // The list was built in colour order and the sort is stable, so colours with equal counts
        // stay in order of number.
        std::stable_sort(used.begin(), used.end(),
                         [](const ColorCount& a, const ColorCount& b) { return a.cells > b.cells; });
    }
    return used;
}

std::string ColorLeftText(const ColorCount& count) {
    return "Color " + std::to_string(count.color) + ": " + std::to_string(count.left) + " of " +
           std::to_string(count.cells) + " left";
}

namespace {

int RowTicks(const CopyAlongState& state, int row) {
    int ticks = 0;
    for (int c = 1; c <= 32; ++c) {
        ticks += state.progress.Ticked(CellNumber(row, c)) ? 1 : 0;
    }
    return ticks;
}

} // namespace

bool RowDone(const CopyAlongState& state, int row) {
    return RowTicks(state, row) == 32;
}

// Works out only the list its way needs and passes the other empty; the overload below serves
// callers that already have the lists.
std::string CopyAlongReadOut(const CopyAlongState& state, const PatternTable& pattern) {
    if (state.way == CopyAlongWay::ByRow) {
        return CopyAlongReadOut(state, {}, RowRuns(pattern, state.row));
    }
    return CopyAlongReadOut(state, ColorsUsed(pattern, state.progress, ColorOrder::Number), {});
}

std::string CopyAlongReadOut(const CopyAlongState& state, const std::vector<ColorCount>& used,
                             const std::vector<ColorRun>& runs) {
    if (state.way == CopyAlongWay::ByRow) {
        return RowRunsText(state.row, runs);
    }
    for (const ColorCount& count : used) {
        if (count.color == state.color) {
            return ColorLeftText(count);
        }
    }
    // Reached when no colour is chosen (0) or the chosen one has no cell in the pattern.
    return "Choose a color";
}

std::string CopyAlongProgressText(const CopyAlongState& state) {
    if (state.way == CopyAlongWay::ByRow) {
        int done = 0;
        for (int r = 1; r <= 32; ++r) {
            done += RowDone(state, r) ? 1 : 0;
        }
        const int left = 32 - RowTicks(state, state.row);
        return "This row: " + std::to_string(left) + " of 32 left. Rows done: " + std::to_string(done) +
               " of 32";
    }
    // Counts ticks of all colours, not just of the one being entered.
    return "Cells entered: " + std::to_string(state.progress.TickedCount()) + " of 1024";
}

void FollowPattern(CopyAlongState& state, const PatternTable& pattern) {
    if (!state.progress.Follow(pattern)) {
        return;
    }
    // Follow has just cleared the ticks, so recalled ones must be set after it. The key is kept
    // for RememberTicks, which passes it on as the previous key.
    state.rememberedKey = TickKey(pattern);
    if (state.memory) {
        if (const std::optional<CellTicks> ticks = state.memory->Recall(state.rememberedKey)) {
            state.progress.SetTicks(*ticks);
        }
    }
}

bool RememberTicks(CopyAlongState& state) {
    if (!state.memory || !state.progress.Following()) {
        return false;
    }
    // Made anew because CellSet may have altered the followed pattern since rememberedKey was
    // noted. Remember receives both keys, and only then does the new one replace the old.
    std::string key = TickKey(state.progress.Pattern());
    const bool changed = state.memory->Remember(key, state.progress.Ticks(), state.rememberedKey);
    state.rememberedKey = std::move(key);
    return changed;
}

void StartAgain(CopyAlongState& state) {
    state.progress.SetTicks({});
}

void SetCopyAlongOn(CopyAlongState& state, const PatternTable& pattern, bool on) {
    state.on = on;
    if (!on) {
        return;
    }
    // Must come before the colours are counted, since it may clear or recall the ticks they are
    // counted with.
    FollowPattern(state, pattern);
    const std::vector<ColorCount> used = ColorsUsed(pattern, state.progress, state.order);
    const bool colorUsed = std::any_of(used.begin(), used.end(),
                                       [&](const ColorCount& count) { return count.color == state.color; });
    if (!colorUsed) {
        // A chosen colour that the pattern still uses is kept; otherwise the first in the current
        // order is taken, or 0 when the pattern uses none.
        state.color = used.empty() ? 0 : used.front().color;
    }
}

void ChooseWay(CopyAlongState& state, const PatternTable& pattern, CopyAlongWay way) {
    state.way = way;
    // Run again with the same on or off value to make sure of a usable colour; while the mode is
    // off only the way changes.
    SetCopyAlongOn(state, pattern, state.on);
}

void ChooseColor(CopyAlongState& state, int color) {
    state.color = color;
}

void StepColor(CopyAlongState& state, const PatternTable& pattern, int step) {
    const std::vector<ColorCount> used = ColorsUsed(pattern, state.progress, state.order);
    if (used.empty()) {
        state.color = 0;
        return;
    }
    const int size = static_cast<int>(used.size());
    const auto found = std::find_if(used.begin(), used.end(),
                                    [&](const ColorCount& count) { return count.color == state.color; });
    int at = 0;
    if (found == used.end()) {
        // The current colour is not in the list, so stepping forward enters at the first colour
        // and stepping back at the last.
        at = step > 0 ? 0 : size - 1;
    } else {
        // Wraps at both ends. With 5 colours, a step of -1 from index 0 gives -1 % 5 = -1, then -1
        // + 5 = 4, the last one; adding size is needed because % keeps the sign in C++.
        at = ((static_cast<int>(found - used.begin()) + step) % size + size) % size;
    }
    state.color = used[static_cast<std::size_t>(at)].color;
}

void StepRow(CopyAlongState& state, int step) {
    state.row = std::clamp(state.row + step, 1, 32);
    // Run 0 means the row is taken as a whole and stays so. Otherwise the new row starts at its
    // first run, as its runs differ from the old row's.
    if (state.run > 0) {
        state.run = 1;
    }
}

void StepRun(CopyAlongState& state, const PatternTable& pattern, int step) {
    const int runs = static_cast<int>(RowRuns(pattern, state.row).size());
    // With no run chosen yet, a step right takes the first run and a step left the last. After
    // that the choice stops at the ends, and std::clamp needs at least one run to be valid.
    if (state.run == 0) {
        state.run = step > 0 ? 1 : runs;
    } else {
        state.run = std::clamp(state.run + step, 1, runs);
    }
}

namespace {

// The cells of run `run` (from 1) of the row: its first column and how many.
struct RunSpan {
    int first = 0;
    int count = 0;
};
// Adds up the lengths of the runs before the wanted one. For lengths 4, 3, 5 and run 2, the first
// pass gives column 1 and count 4, the second column 5 and count 3. A run past the end gives the
// last run, and run 0 an empty span.
RunSpan RunCells(const std::vector<ColorRun>& runs, int run) {
    RunSpan span{1, 0};
    for (int i = 0; i < run && i < static_cast<int>(runs.size()); ++i) {
        span.first += span.count;
        span.count = runs[static_cast<std::size_t>(i)].count;
    }
    return span;
}

} // namespace

void TickRun(CopyAlongState& state, const PatternTable& pattern) {
    const std::vector<ColorRun> runs = RowRuns(pattern, state.row);
    // The chosen run may exceed what the row has now, or be 0; it is brought into range before
    // use.
    state.run = std::clamp(state.run, 1, static_cast<int>(runs.size()));
    const RunSpan span = RunCells(runs, state.run);
    // All cells are checked before any is changed: a run with even one unticked cell is ticked
    // whole, and only a fully ticked run is cleared.
    bool done = true;
    for (int c = span.first; c < span.first + span.count; ++c) {
        done = done && state.progress.Ticked(CellNumber(state.row, c));
    }
    for (int c = span.first; c < span.first + span.count; ++c) {
        state.progress.SetTicked(CellNumber(state.row, c), !done);
    }
    // A run just cleared stays chosen. One just ticked moves on to the next run, or from the row's
    // last run to run 1 of the next row; the last run of row 32 stays where it is.
    if (done) {
        return;
    }
    if (state.run < static_cast<int>(runs.size())) {
        ++state.run;
    } else if (state.row < 32) {
        StepRow(state, 1);
    }
}

// Searches in number order; when the colour has no unticked cell left, the cursor stays where it
// was.
void CursorToFirstUnticked(CopyAlongState& state, const PatternTable& pattern) {
    for (int n = 1; n <= 1024; ++n) {
        if (ColorAt(pattern, n) == state.color && !state.progress.Ticked(n)) {
            state.cursor = n;
            return;
        }
    }
}

void MoveCursor(CopyAlongState& state, int rowStep, int columnStep) {
    // Row and column are limited separately, so at an edge the cursor stops and does not wrap into
    // the next row.
    const int row = std::clamp(CellRow(state.cursor) + rowStep, 1, 32);
    const int column = std::clamp(CellColumn(state.cursor) + columnStep, 1, 32);
    state.cursor = CellNumber(row, column);
}

void TickRow(CopyAlongState& state) {
    const bool done = RowDone(state, state.row);
    for (int c = 1; c <= 32; ++c) {
        state.progress.SetTicked(CellNumber(state.row, c), !done);
    }
    // `done` dates from before the loop: a row just ticked moves on to the next, a row just
    // cleared stays current.
    if (!done) {
        StepRow(state, 1);
    }
}

namespace {

// By colour, a cell of the colour being entered turns its tick over; others stay as they are.
void ToggleCell(CopyAlongState& state, const PatternTable& pattern, int n) {
    // Colour 0 means none chosen and is tested by itself, or cells holding index 0 would match it.
    if (state.way == CopyAlongWay::ByColor && (state.color == 0 || ColorAt(pattern, n) != state.color)) {
        return;
    }
    state.progress.SetTicked(n, !state.progress.Ticked(n));
}

} // namespace

// The same keys act by way: by row, up and down change the row, and left and right choose a run,
// after which Tick works on that run and not the whole row. By colour the arrows move the cursor,
// and changing colour also takes it to that colour's first unticked cell. The colour keys do
// nothing by row.
void PressCopyAlongKey(CopyAlongState& state, const PatternTable& pattern, CopyAlongKey key) {
    const bool byRow = state.way == CopyAlongWay::ByRow;
    switch (key) {
    case CopyAlongKey::NextColor:
    case CopyAlongKey::PreviousColor:
        if (!byRow) {
            StepColor(state, pattern, key == CopyAlongKey::NextColor ? 1 : -1);
            CursorToFirstUnticked(state, pattern);
        }
        break;
    case CopyAlongKey::Up:
    case CopyAlongKey::Down: {
        const int step = key == CopyAlongKey::Down ? 1 : -1;
        if (byRow) {
            StepRow(state, step);
        } else {
            MoveCursor(state, step, 0);
        }
        break;
    }
    case CopyAlongKey::Left:
    case CopyAlongKey::Right:
        if (byRow) {
            StepRun(state, pattern, key == CopyAlongKey::Right ? 1 : -1);
        } else {
            MoveCursor(state, 0, key == CopyAlongKey::Right ? 1 : -1);
        }
        break;
    case CopyAlongKey::Tick:
        if (byRow && state.run > 0) {
            TickRun(state, pattern);
        } else if (byRow) {
            TickRow(state);
        } else {
            ToggleCell(state, pattern, state.cursor);
        }
        break;
    }
}

void PressCopyAlongCell(CopyAlongState& state, const PatternTable& pattern, int n, bool right) {
    if (state.way == CopyAlongWay::ByRow) {
        if (!InRow(n, state.row)) {
            // A press in another row only moves there, with no tick: from row 5 to a cell in row
            // 12 the step is 7. In the current row a left press turns the tick over and a right
            // press does nothing.
            StepRow(state, CellRow(n) - state.row);
        } else if (!right) {
            ToggleCell(state, pattern, n);
        }
        return;
    }
    // Either button moves the cursor, even when the cell's colour then lets neither a tick nor a
    // choice of colour happen.
    state.cursor = n;
    const int v = ColorAt(pattern, n);
    if (right) {
        if (v >= 1 && v <= 15) {
            ChooseColor(state, v);
        }
    } else {
        ToggleCell(state, pattern, n);
    }
}

namespace {

// The look for the state now: nothing at all while the mode is off.
CopyAlongLook LookOf(const CopyAlongState& state, const PatternTable& pattern) {
    CopyAlongLook look;
    if (!state.on) {
        return look;
    }
    const bool byRow = state.way == CopyAlongWay::ByRow;
    if (byRow && state.run > 0) {
        const std::vector<ColorRun> runs = RowRuns(pattern, state.row);
        // Limited to the row's last run, as the pattern may have fewer runs than when the run was
        // chosen.
        const RunSpan span = RunCells(runs, std::min(state.run, static_cast<int>(runs.size())));
        for (int c = span.first; c < span.first + span.count; ++c) {
            CellMark& mark = look(CellNumber(state.row, c));
            mark.run = true;
            mark.runStart = c == span.first;
            mark.runEnd = c == span.first + span.count - 1;
        }
    }
    for (int n = 1; n <= 1024; ++n) {
        CellMark& mark = look(n);
        // By colour with none chosen, every cell keeps the default emphasis and is neither
        // highlighted nor dimmed. This loop leaves the run marks set above alone.
        if (byRow || state.color != 0) {
            const bool current = byRow ? InRow(n, state.row) : ColorAt(pattern, n) == state.color;
            mark.emphasis = current ? CellEmphasis::Highlight : CellEmphasis::Dim;
        }
        mark.ticked = state.progress.Ticked(n);
        mark.cursor = !byRow && n == state.cursor;
    }
    return look;
}

} // namespace

// Compares the new look with the stored one before replacing it, and returns the differing cells
// in ascending order. Once the mode is off the look is empty, so the cells that carried marks are
// returned and can be repainted without them.
std::vector<int> UpdateLook(CopyAlongState& state, const PatternTable& pattern) {
    const CopyAlongLook look = LookOf(state, pattern);
    std::vector<int> changed;
    for (int n = 1; n <= 1024; ++n) {
        if (!(look(n) == state.look(n))) {
            changed.push_back(n);
        }
    }
    state.look = look;
    return changed;
}

PackedColor MarkColorOn(PackedColor background) {
    const Rgb c = SplitColor(background);
    // The weights add up to 1000, so luma keeps the channels' range. Pure red gives 299 * 255 /
    // 1000 = 76 and a white mark; pure green gives 149 and a black one.
    const int luma = (299 * c.red + 587 * c.green + 114 * c.blue) / 1000;
    return luma >= 128 ? kBlack : kWhite;
}
