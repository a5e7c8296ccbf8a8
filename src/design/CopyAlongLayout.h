#pragma once
// Where the copy-along panel lies, to the right of the tool column, and how the window grows to
// hold it while the mode is on. Off, the window keeps its size and every control its place.

#include "design/DesignViewModel.h"

#include <vector>

ControlPlace CopyAlongPanelPlace(const DesignViewModel& view);

struct ClientSize {
    double width = 0;
    double height = 0;
};
// The client area while the mode is on: the normal one grown, where it must be, to hold the panel.
ClientSize CopyAlongClientSize(const DesignViewModel& view, ClientSize normal);

// The tools that change the pattern are off while the mode is on; "&Undo" also keeps its own state.
bool ToolEnabled(const DesignViewModel& view, ToolControl control);
// "Redo" is on while something undone can come back, and off with the other tools in the mode.
bool RedoEnabled(const DesignViewModel& view);

// While the mode is on the grid's rows and columns are numbered 1..32 along its top and left edges,
// as on the design sheet: in a strip between the window's edge and the cells, clear of the reach of
// the marks drawn around the cells.
enum class RulerEdge { Top, Left };
ControlPlace CopyAlongRulerPlace(const DesignViewModel& view, RulerEdge edge);

struct RulerNumber {
    int number = 0;
    ControlPlace place;   // the box it is centred in, over its column or beside its row
    bool quarter = false; // 16 and 17, either side of the quarter line, stand out
};
// None where the cells or the strip are too small to hold a number.
std::vector<RulerNumber> CopyAlongRulerNumbers(const DesignViewModel& view, RulerEdge edge);

// The quarter line carried on into the strip, in its colour; not visible while the lines are off.
ControlPlace CopyAlongRulerMark(const DesignViewModel& view, RulerEdge edge);

// The numbers' height in pixels: they fit the strip and the cells they name.
double CopyAlongRulerTextPixels(const DesignViewModel& view);
