#pragma once
// Copy along: the Design View walks a player through entering the pattern in the game, one colour
// or one row at a time, and keeps which cells are already entered. Every rule of the mode lives
// here; the grid only paints the look computed here.

#include "design/RowRuns.h"
#include "design/TickMemory.h"
#include "palette/ColorArithmetic.h"
#include "state/Module1.h"
#include "types/Table.h"

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

enum class CopyAlongWay { ByColor, ByRow };
enum class ColorOrder { Number, Count }; // colour number order, or most cells first

// Which cells are ticked off as entered, kept for the pattern they were ticked on.
class CopyAlongProgress {
public:
    // Keeps the ticks while `pattern` is the pattern followed; any other pattern starts afresh,
    // and then the result is true.
    bool Follow(const PatternTable& pattern);
    // A cell was set to colour v: a cell whose colour changes is no longer entered as shown.
    void CellSet(int row, int column, int v);

    bool Ticked(int n) const { return ticked_[Bit(n)]; }
    void SetTicked(int n, bool ticked) { ticked_[Bit(n)] = ticked; }
    int TickedCount() const { return static_cast<int>(ticked_.count()); }
    bool Following() const { return following_; }
    // The pattern followed, as its edits left it.
    const PatternTable& Pattern() const { return pattern_; }
    const CellTicks& Ticks() const { return ticked_; }
    void SetTicks(const CellTicks& ticks) { ticked_ = ticks; }

private:
    static std::size_t Bit(int n) { return static_cast<std::size_t>(n - 1); }

    PatternTable pattern_{};
    bool following_ = false;
    CellTicks ticked_;
};

// What the grid paints over one cell.
enum class CellEmphasis : std::uint8_t { None, Highlight, Dim };
struct CellMark {
    CellEmphasis emphasis = CellEmphasis::None;
    bool ticked = false;
    bool cursor = false;
    // By row, a cell of the run being entered, and whether the run begins or ends at it.
    bool run = false;
    bool runStart = false;
    bool runEnd = false;
    bool operator==(const CellMark&) const = default;
};
using CopyAlongLook = Table1<CellMark, 1024>; // by cell number

struct CopyAlongState {
    bool on = false;
    CopyAlongWay way = CopyAlongWay::ByColor;
    ColorOrder order = ColorOrder::Number;
    int color = 0;  // the colour being entered; 0 before one is chosen
    int row = 1;    // the row being entered
    int run = 0;    // by row, the run being entered (1 for the first), 0 while it is the whole row
    int cursor = 1; // the cell under the keyboard cursor
    CopyAlongProgress progress;
    CopyAlongLook look; // as the grid shows it now
    // Where ticks are kept between runs of the program; none, and they last as long as the window.
    TickMemory* memory = nullptr;
    std::string rememberedKey; // the key the ticks followed were last kept under
};

// A colour of the pattern with how many cells take it and how many of those are not ticked.
struct ColorCount {
    int color = 0;
    int cells = 0;
    int left = 0;
    bool operator==(const ColorCount&) const = default;
};

// The colours the pattern uses (1..15), in the chosen order; by count, ties go to the lower number.
std::vector<ColorCount> ColorsUsed(const PatternTable& pattern, const CopyAlongProgress& progress,
                                   ColorOrder order);

// "Color 7: 12 of 40 left".
std::string ColorLeftText(const ColorCount& count);

// What the read-out line says now: the colour's count, or the current row's runs.
std::string CopyAlongReadOut(const CopyAlongState& state, const PatternTable& pattern);
// The same from what is already counted: by colour the colours used (in any order), by row the
// current row's runs.
std::string CopyAlongReadOut(const CopyAlongState& state, const std::vector<ColorCount>& used,
                             const std::vector<ColorRun>& runs);
// The progress line below it: cells entered, or rows done.
std::string CopyAlongProgressText(const CopyAlongState& state);

// Follows `pattern`: another pattern than the one followed starts afresh, with the ticks the memory
// keeps for it.
void FollowPattern(CopyAlongState& state, const PatternTable& pattern);
// Keeps the ticks of the pattern followed in the memory, under the pattern as edited now. Gives
// whether the memory changed.
bool RememberTicks(CopyAlongState& state);
// "Start again": every tick of the pattern goes.
void StartAgain(CopyAlongState& state);

// The mode turned on or off. On, it follows the pattern and, by colour, starts at the first colour.
void SetCopyAlongOn(CopyAlongState& state, const PatternTable& pattern, bool on);
void ChooseWay(CopyAlongState& state, const PatternTable& pattern, CopyAlongWay way);
void ChooseColor(CopyAlongState& state, int color);
// The next (+1) or previous (−1) colour in the chosen order, going round at either end.
void StepColor(CopyAlongState& state, const PatternTable& pattern, int step);
// Moves the row by `step`, held to 1..32. A run being entered becomes the new row's first.
void StepRow(CopyAlongState& state, int step);
// By row, the next (+1) or previous (−1) run of the row, held to its runs; from the whole row,
// the first or the last.
void StepRun(CopyAlongState& state, const PatternTable& pattern, int step);
// The run being entered is ticked whole and the next run comes up, after a row's last run the
// next row's first; a run all ticked is unticked.
void TickRun(CopyAlongState& state, const PatternTable& pattern);
// By colour, the keyboard cursor goes to the first cell of the colour not yet ticked, if any.
void CursorToFirstUnticked(CopyAlongState& state, const PatternTable& pattern);
void MoveCursor(CopyAlongState& state, int rowStep, int columnStep);
// A row not all ticked is ticked whole and the next row comes up; a row all ticked is unticked.
// (By row while no single run is being entered.)
void TickRow(CopyAlongState& state);
bool RowDone(const CopyAlongState& state, int row);

// The keys of the mode, wherever the keyboard focus is in the window.
enum class CopyAlongKey { NextColor, PreviousColor, Up, Down, Left, Right, Tick };
void PressCopyAlongKey(CopyAlongState& state, const PatternTable& pattern, CopyAlongKey key);

// A mouse press on cell n. By colour: a left press ticks a cell of the colour (any press puts the
// cursor there), a right press takes the cell's colour. By row: a press on another row makes it
// the row; a left press in the row turns that cell's tick over.
void PressCopyAlongCell(CopyAlongState& state, const PatternTable& pattern, int n, bool right);

// The colour of frames and ticks drawn over cells on `background`: black on light, white on dark.
PackedColor MarkColorOn(PackedColor background);

// Takes the look for the state now (nothing at all while the mode is off) and gives the cells whose look
// changed, by number: only those need painting again.
std::vector<int> UpdateLook(CopyAlongState& state, const PatternTable& pattern);
