#pragma once
// Which control of the Design View lies under a point of its client area, found by arithmetic on
// the lattice of the cells rather than by asking 1024 controls.

#include "design/DesignViewModel.h"

enum class DesignTargetKind { Background, Cell, HorizLine, VertLine, LegendEntry };

struct DesignTarget {
    DesignTargetKind kind = DesignTargetKind::Background;
    int index = 0; // the cell number or legend entry
    bool operator==(const DesignTarget&) const = default;
};

// Over the grid: a divider bar (they lie above the cells), else a cell, else the background
// (lblToolTipText shows through the gaps).
DesignTarget GridTargetAt(const DesignViewModel& view, double x, double y);

// Over the legend: an entry, else the background.
DesignTarget LegendTargetAt(const DesignViewModel& view, double x, double y);

// The rows and columns of the cells that meet a rectangle [left, right) × [top, bottom).
struct CellSpan {
    int firstRow = 1;
    int lastRow = 0;
    int firstColumn = 1;
    int lastColumn = 0;
    bool Empty() const { return lastRow < firstRow || lastColumn < firstColumn; }
};
CellSpan CellsMeeting(const DesignViewModel& view, double left, double top, double right, double bottom);

bool Contains(const ControlPlace& place, double x, double y);
