#pragma once
// Paints the copy-along look over the Design View's cells: the colour or row being entered framed,
// the rest dimmed towards the background, ticked cells marked, the keyboard cursor ringed and, by
// row, the run being entered outlined.

#include "design/DesignViewModel.h"

#include <QRect>
#include <QRectF>
#include <bitset>

class QPainter;

using CellBits = std::bitset<1025>; // by cell number

// How far the frames reach outside a cell, into the gaps, in pixels.
constexpr double kCopyAlongMarkReach = 2;

// The marks of `cells` (by cell number), over their freshly painted labels, and the frames alone
// of `framed`, whose cells were not repainted but whose frames may have been.
void PaintCopyAlongMarks(QPainter& painter, const DesignViewModel& view, const CellBits& cells,
                         const CellBits& framed);

// What to repaint when cell n's look changes: the cell and the reach of its frames.
QRectF CopyAlongMarkArea(const DesignViewModel& view, int n);
