#pragma once
// Draws a mural's sheet with Qt Gui: the overview page and a page per tile, as one PDF document.
// Shared by the mural window and tessellon-cli.

#include "mural/MuralSheetLayout.h"

#include <QByteArray>

class QPainter;

// Draws the overview page on a painter with `unitsPerPoint` device units to a point.
void PaintMuralOverview(QPainter& painter, const MuralSheetLayout& layout, double unitsPerPoint);

// The whole sheet: the overview first, then the tiles in reading order.
QByteArray MuralSheetPdf(const MuralSheetLayout& layout);
