#include "design/DesignHitTest.h"

#include <algorithm>
#include <cmath>

namespace {

// The row or column whose cell spans coordinate t, or 0 in a gap or off the grid.
int LatticeIndex(const DesignViewModel& view, double t) {
    if (view.cellPitch <= 0) {
        return 0;
    }
    const double i = std::floor(t / view.cellPitch);
    if (i < 1 || i > 32 || t - i * view.cellPitch >= view.cellSide) {
        return 0;
    }
    return static_cast<int>(i);
}

// The first and last lattice index whose cell meets [from, to).
std::pair<int, int> LatticeRange(const DesignViewModel& view, double from, double to) {
    if (view.cellPitch <= 0) {
        return {1, 0};
    }
    // Cell i spans [pitch × i, pitch × i + side); it meets the range when it starts before `to`
    // and ends after `from`.
    const int first = static_cast<int>(std::floor((from - view.cellSide) / view.cellPitch)) + 1;
    const int last = static_cast<int>(std::ceil(to / view.cellPitch)) - 1;
    return {std::max(1, first), std::min(32, last)};
}

} // namespace

bool Contains(const ControlPlace& place, double x, double y) {
    return place.visible && x >= place.left && x < place.left + place.width && y >= place.top &&
           y < place.top + place.height;
}

DesignTarget GridTargetAt(const DesignViewModel& view, double x, double y) {
    if (Contains(view.lblHorizLine.place, x, y)) {
        return {DesignTargetKind::HorizLine, 0};
    }
    if (Contains(view.lblVertLine.place, x, y)) {
        return {DesignTargetKind::VertLine, 0};
    }
    const int column = LatticeIndex(view, x);
    const int row = LatticeIndex(view, y);
    if (!view.controlsCreated || column == 0 || row == 0) {
        return {};
    }
    return {DesignTargetKind::Cell, CellNumber(row, column)};
}

DesignTarget LegendTargetAt(const DesignViewModel& view, double x, double y) {
    // Later entries lie above earlier ones where they overlap.
    for (int k = 15; k >= 1; --k) {
        if (view.controlsCreated && Contains(view.lblColors(k).place, x, y)) {
            return {DesignTargetKind::LegendEntry, k};
        }
    }
    return {};
}

CellSpan CellsMeeting(const DesignViewModel& view, double left, double top, double right, double bottom) {
    const auto [firstColumn, lastColumn] = LatticeRange(view, left, right);
    const auto [firstRow, lastRow] = LatticeRange(view, top, bottom);
    return {firstRow, lastRow, firstColumn, lastColumn};
}
