#pragma once
// Where the copy-along panel lies, to the right of the tool column, and how the window grows to
// hold it while the mode is on. Off, the window keeps its size and every control its place.

#include "design/DesignViewModel.h"

ControlPlace CopyAlongPanelPlace(const DesignViewModel& view);

struct OuterSize {
    double widthTwips = 0;
    double heightTwips = 0;
};
// The window's outer size: as the last refresh laid it out, or grown to hold the panel.
OuterSize CopyAlongOuterSize(const DesignViewModel& view);

// The tools that change the pattern are off while the mode is on; "&Undo" also keeps its own state.
bool ToolEnabled(const DesignViewModel& view, ToolControl control);
