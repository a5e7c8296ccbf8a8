/*
 * Turns a mouse-down on a cell into painting or into a new drawing colour. A left click saves the
 * undo copy and then runs the chosen tool: one cell, a flood fill, or a line whose start waits in
 * the view model for a second click. Fill and line work out their whole list of cells before they
 * paint it through SetCell. SetCell takes the column first while the pattern tables take the row
 * first, so the two orders must not be mixed up.
 */
#include "design/PaintTools.h"

#include "design/PatternUndo.h"
#include "design/SetCell.h"

#include <bitset>
#include <cmath>
#include <cstdlib>

namespace {

void PaintFill(DesignEditor& editor, int n) {
    // The queue is complete before the first cell is painted, because the search compares cells
    // with the start's colour in the very grid that the painting changes.
    const FillQueue queue = FloodFillQueue(editor.module.PatternGrid, n);
    const int color = editor.module.SelectedColor;
    for (int j = 0; j < queue.count; ++j) {
        const int cell = queue.cells[static_cast<std::size_t>(j)];
        SetCell(editor, CellColumn(cell), CellRow(cell), color);
    }
}

void PaintLine(DesignEditor& editor, int column, int row) {
    LineToolState& line = editor.view.line;
    // Columns count from 1, so 0 marks that no line has been started; this click then only records
    // the start and paints nothing.
    if (line.LineStartColumn == 0) {
        line.LineStartColumn = static_cast<std::int16_t>(column);
        line.LineStartRow = static_cast<std::int16_t>(row);
        return;
    }
    line.LineEndColumn = static_cast<std::int16_t>(column);
    line.LineEndRow = static_cast<std::int16_t>(row);
    for (const CellPosition& cell : LineCells(line.LineStartColumn, line.LineStartRow, column, row)) {
        SetCell(editor, cell.column, cell.row, editor.module.SelectedColor);
    }
    // Back to no start, so the next click begins a new line rather than continuing from this end.
    line = LineToolState{};
}

// Half up, as the line has always rounded: 2.5 gives 3.
int RoundHalfUp(double value) {
    return static_cast<int>(std::floor(value + 0.5));
}

} // namespace

FillQueue FloodFillQueue(const PatternTable& pattern, int start) {
    FillQueue queue;
    // Cell numbers run from 1 to 1024, so bit 0 stays unused.
    std::bitset<1025> queued;
    const int target = pattern(CellRow(start), CellColumn(start));
    // A cell is marked as it enters the queue, not when it is visited, so it enters once at most
    // and the 1024 places are enough.
    auto offer = [&](int row, int column) {
        const int n = CellNumber(row, column);
        if (pattern(row, column) == target && !queued[static_cast<std::size_t>(n)]) {
            queue.cells[static_cast<std::size_t>(queue.count++)] = n;
            queued[static_cast<std::size_t>(n)] = true;
        }
    };
    offer(CellRow(start), CellColumn(start));
    // The count grows while the loop runs, as offer appends behind j; the loop ends when no
    // visited cell has found a new neighbour.
    for (int j = 0; j < queue.count; ++j) {
        const int n = queue.cells[static_cast<std::size_t>(j)];
        const int x = CellColumn(n);
        const int y = CellRow(n);
        if (x > 1) {
            offer(y, x - 1);
        }
        if (x < 32) {
            offer(y, x + 1);
        }
        if (y > 1) {
            offer(y - 1, x);
        }
        if (y < 32) {
            offer(y + 1, x);
        }
    }
    return queue;
}

std::vector<CellPosition> LineCells(int c1, int r1, int c2, int r2) {
    std::vector<CellPosition> cells;
    if (r1 == r2 && c1 == c2) {
        return cells;
    }
    // Equal spans go to the other branch. There the rows must differ, since identical cells have
    // already returned, so neither slope divides by zero.
    if (std::abs(r1 - r2) < std::abs(c1 - c2)) {
        // From column 1, row 1 to column 5, row 3 the slope is 0.5 and k is 0.5; columns 1 to 5
        // get rows 1, 2, 2, 3, 3.
        const double m = static_cast<double>(r1 - r2) / (c1 - c2);
        const double k = r1 - c1 * m;
        const int step = c2 > c1 ? 1 : -1;
        for (int x = c1;; x += step) {
            cells.push_back({x, RoundHalfUp(m * x + k)});
            if (x == c2) {
                break;
            }
        }
    } else {
        const double m = static_cast<double>(c1 - c2) / (r1 - r2);
        const double k = c1 - r1 * m;
        const int step = r2 > r1 ? 1 : -1;
        for (int y = r1;; y += step) {
            cells.push_back({RoundHalfUp(m * y + k), y});
            if (y == r2) {
                break;
            }
        }
    }
    return cells;
}

void CellMouseDown(DesignEditor& editor, int n, MouseButton button) {
    const int column = CellColumn(n);
    const int row = CellRow(n);
    if (button == MouseButton::Right) {
        const int v = editor.module.PatternGrid(row, column);
        if (v >= 0 && v <= 15) { // optColor has no other members to select
            SelectColorOption(editor, v);
        }
        return;
    }
    if (button != MouseButton::Left) {
        return;
    }
    // Saved even when no cell gets painted. For a line both clicks save, but the second finds the
    // same pattern and adds no older copy, so one Undo takes back the whole line.
    SaveUndo(editor);
    if (editor.module.SelectedColor <= 0) {
        return;
    }
    switch (editor.view.tool) {
    case PaintTool::Single:
        SetCell(editor, column, row, editor.module.SelectedColor);
        break;
    case PaintTool::Fill:
        PaintFill(editor, n);
        break;
    case PaintTool::Line:
        PaintLine(editor, column, row);
        break;
    }
}

void ChooseTool(DesignViewModel& view, PaintTool tool) {
    view.tool = tool;
    view.line = LineToolState{};
}

void SelectDrawingColorOption(DesignViewModel& view, const Module1& module) {
    const int k = module.SelectedColor;
    if (k >= 0 && k <= 15) { // optColor has no other members to select
        view.frmSelectedColor.selected = k;
    }
}

void SelectColorOption(DesignEditor& editor, int k) {
    editor.view.frmSelectedColor.selected = k;
    editor.module.SelectedColor = static_cast<std::int16_t>(k);
}
