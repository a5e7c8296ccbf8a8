#pragma once
// The painting tools of the Design View: a mouse-down on a cell, the three tools "Single", "Fill"
// and "Line", the colour selector and the tool radio buttons.

#include "design/DesignEditor.h"

#include <array>
#include <vector>

enum class MouseButton { Left, Right, Other };

struct CellPosition {
    int column = 0;
    int row = 0;
    bool operator==(const CellPosition&) const = default;
};

// The cells a fill from cell number `start` paints, in queue order: breadth first over the cells
// holding the start's colour, neighbours taken left, right, up, down; diagonals never connect.
struct FillQueue {
    std::array<int, 1024> cells{}; // cell numbers; positions 0..count − 1
    int count = 0;
};
FillQueue FloodFillQueue(const PatternTable& pattern, int start);

// The cells of a line from (c1, r1) to (c2, r2), first click first, both ends included: one cell
// per step of the longer axis, the other rounded half up. Empty when the two are the same cell.
std::vector<CellPosition> LineCells(int c1, int r1, int c2, int r2);

// A mouse-down on cell number n. Left: the undo copy, then (with a drawing colour) the chosen tool.
// Right: the cell's colour becomes the drawing colour through optColor. Other buttons: nothing.
void CellMouseDown(DesignEditor& editor, int n, MouseButton button);

// The Click of optSingle, optFill or optLine: that tool, and a started line is forgotten.
void ChooseTool(DesignViewModel& view, PaintTool tool);

// A new window selects the option of the drawing colour it paints with, so that the screen and
// the state agree.
void SelectDrawingColorOption(DesignViewModel& view, const Module1& module);

// The Click of optColor(k), k = 0..15: k becomes the drawing colour.
void SelectColorOption(DesignEditor& editor, int k);
