#pragma once
// Copy along: the Design View walks a player through entering the pattern in the game, one colour
// or one row at a time, and keeps which cells are already entered. Every rule of the mode lives
// here; the grid only paints the look computed here.

#include "design/RowRuns.h"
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
    // Keeps the ticks while `pattern` is the pattern followed; any other pattern starts afresh.
    void Follow(const PatternTable& pattern);
    // A cell was set to colour v: a cell whose colour changes is no longer entered as shown.
    void CellSet(int row, int column, int v);

    bool Ticked(int n) const { return ticked_[Bit(n)]; }
    void SetTicked(int n, bool ticked) { ticked_[Bit(n)] = ticked; }
    int TickedCount() const { return static_cast<int>(ticked_.count()); }

private:
    static std::size_t Bit(int n) { return static_cast<std::size_t>(n - 1); }

    PatternTable pattern_{};
    bool following_ = false;
    std::bitset<1024> ticked_;
};

// What the grid paints over one cell.
enum class CellEmphasis : std::uint8_t { None, Highlight, Dim };
struct CellMark {
    CellEmphasis emphasis = CellEmphasis::None;
    bool ticked = false;
    bool cursor = false;
    bool operator==(const CellMark&) const = default;
};
using CopyAlongLook = Table1<CellMark, 1024>; // by cell number

struct CopyAlongState {
    bool on = false;
    CopyAlongWay way = CopyAlongWay::ByColor;
    ColorOrder order = ColorOrder::Number;
    int color = 0;  // the colour being entered; 0 before one is chosen
    int row = 1;    // the row being entered
    int cursor = 1; // the cell under the keyboard cursor
    CopyAlongProgress progress;
    CopyAlongLook look; // as the grid shows it now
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

// The mode turned on or off. On, it follows the pattern and, by colour, starts at the first colour.
void SetCopyAlongOn(CopyAlongState& state, const PatternTable& pattern, bool on);
void ChooseWay(CopyAlongState& state, const PatternTable& pattern, CopyAlongWay way);
void ChooseColor(CopyAlongState& state, int color);
// The next (+1) or previous (−1) colour in the chosen order, going round at either end.
void StepColor(CopyAlongState& state, const PatternTable& pattern, int step);
// Moves the row by `step`, held to 1..32.
void StepRow(CopyAlongState& state, int step);
void MoveCursor(CopyAlongState& state, int rowStep, int columnStep);
// A row not all ticked is ticked whole and the next row comes up; a row all ticked is unticked.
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
