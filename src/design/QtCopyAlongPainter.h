#pragma once
// Paints the copy-along look over the Design View's cells: the colour or row being entered framed,
// the rest dimmed towards the background, ticked cells marked, the keyboard cursor ringed.

#include "design/DesignViewModel.h"

#include <QRect>
#include <QRectF>

class QPainter;

// How far the frames reach outside a cell, into the gaps, in pixels.
constexpr double kCopyAlongMarkReach = 3;

// The marks of the cells meeting `exposed` (window coordinates).
void PaintCopyAlongMarks(QPainter& painter, const DesignViewModel& view, const QRectF& exposed);

// What to repaint when cell n's look changes: the cell and the reach of its frames.
QRectF CopyAlongMarkArea(const DesignViewModel& view, int n);
