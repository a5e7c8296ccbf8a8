#pragma once
// Where the copy-along panel lies, to the right of the tool column, and how the window grows to
// hold it while the mode is on. Off, the window keeps its size and every control its place.

#include "design/DesignViewModel.h"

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
