#include "design/QtCopyAlongPainter.h"

#include "design/DesignHitTest.h"
#include "design/QtLabelPainter.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

constexpr int kDimAlpha = 225;    // dimmed cells keep only a hint of their colour
constexpr int kTickedAlpha = 120; // a ticked cell of the colour being entered steps back
const QColor kCursorColor(255, 190, 0);

QColor WithAlpha(QColor color, int alpha) {
    color.setAlpha(alpha);
    return color;
}

void PaintTick(QPainter& painter, const QRectF& cell, const QColor& ink, const QColor& edge) {
    const double s = std::min(cell.width(), cell.height());
    QPainterPath tick;
    tick.moveTo(cell.left() + 0.2 * s, cell.top() + 0.52 * s);
    tick.lineTo(cell.left() + 0.42 * s, cell.top() + 0.75 * s);
    tick.lineTo(cell.left() + 0.82 * s, cell.top() + 0.24 * s);
    const double width = std::max(1.5, s / 7);
    painter.strokePath(tick, QPen(edge, width + 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.strokePath(tick, QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

} // namespace

QRectF CopyAlongMarkArea(const DesignViewModel& view, int n) {
    const double reach = kCopyAlongMarkReach;
    return PlaceRect(view.lblCell(n).place).adjusted(-reach, -reach, reach, reach);
}

void PaintCopyAlongMarks(QPainter& painter, const DesignViewModel& view, const QRectF& exposed) {
    if (!view.copyAlong.on) {
        return;
    }
    const double reach = kCopyAlongMarkReach;
    const QRectF wide = exposed.adjusted(-reach, -reach, reach, reach);
    const CellSpan span = CellsMeeting(view, wide.left(), wide.top(), wide.right(), wide.bottom());
    if (span.Empty()) {
        return;
    }
    const QColor background = ToQColor(view.background);
    const QColor ink = ToQColor(MarkColorOn(view.background));
    const QColor edge = ToQColor(MarkColorOn(MarkColorOn(view.background)));
    painter.save();
    painter.setBrush(Qt::NoBrush);
    for (int r = span.firstRow; r <= span.lastRow; ++r) {
        for (int c = span.firstColumn; c <= span.lastColumn; ++c) {
            const int n = CellNumber(r, c);
            const CellMark& mark = view.copyAlong.look(n);
            const QRectF cell = PlaceRect(view.lblCell(n).place);
            if (cell.isEmpty()) {
                continue;
            }
            const bool dim = mark.emphasis == CellEmphasis::Dim;
            if (dim) {
                painter.fillRect(cell, WithAlpha(background, kDimAlpha));
            } else if (mark.ticked) {
                painter.fillRect(cell, WithAlpha(background, kTickedAlpha));
            }
            if (mark.emphasis == CellEmphasis::Highlight) {
                painter.setPen(QPen(ink, 1));
                painter.drawRect(cell.adjusted(-0.5, -0.5, 0.5, 0.5));
            }
            if (mark.ticked) {
                PaintTick(painter, cell, dim ? WithAlpha(ink, 110) : ink, dim ? WithAlpha(edge, 110) : edge);
            }
            if (mark.cursor) {
                painter.setPen(QPen(kCursorColor, 2));
                painter.drawRect(cell.adjusted(-1, -1, 1, 1));
            }
        }
    }
    painter.restore();
}
