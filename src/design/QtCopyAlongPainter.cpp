/*
 * Draws the copy-along marks on top of cells that are already painted. For each cell the
 * translucent wash comes first, then the highlight frame, the tick, the run outline and last the
 * cursor, so the later marks stay visible over the earlier ones. Frames lie outside the cell, in
 * the gaps, and this is why a neighbour's repaint can damage them and why cells may need their
 * frames alone drawn again.
 */
#include "design/QtCopyAlongPainter.h"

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

// A frame `width` thick just outside `cell`, as four strips: far cheaper than stroking a rectangle.
void PaintFrame(QPainter& painter, const QRectF& cell, double width, const QColor& color) {
    // Top and bottom strips span the outer width and the side strips just the cell's height, so
    // the strips do not overlap at the corners.
    const QRectF outer = cell.adjusted(-width, -width, width, width);
    painter.fillRect(QRectF(outer.left(), outer.top(), outer.width(), width), color);
    painter.fillRect(QRectF(outer.left(), cell.bottom(), outer.width(), width), color);
    painter.fillRect(QRectF(outer.left(), cell.top(), width, cell.height()), color);
    painter.fillRect(QRectF(cell.right(), cell.top(), width, cell.height()), color);
}

// The part of a run's outline around one of its cells: above and below it, and at the run's ends
// the sides, so that the cells of the run show as one framed block.
void PaintRunOutline(QPainter& painter, const QRectF& cell, const CellMark& mark, const QColor& color) {
    const double w = kCopyAlongMarkReach;
    // The strips reach past the cell on both sides, which fills the corners at the run's ends and
    // bridges gaps of up to twice the reach between its cells.
    painter.fillRect(QRectF(cell.left() - w, cell.top() - w, cell.width() + 2 * w, w), color);
    painter.fillRect(QRectF(cell.left() - w, cell.bottom(), cell.width() + 2 * w, w), color);
    if (mark.runStart) {
        painter.fillRect(QRectF(cell.left() - w, cell.top(), w, cell.height()), color);
    }
    if (mark.runEnd) {
        painter.fillRect(QRectF(cell.right(), cell.top(), w, cell.height()), color);
    }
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

void PaintCopyAlongMarks(QPainter& painter, const DesignViewModel& view, const CellBits& cells,
                         const CellBits& framed) {
    if (!view.copyAlong.on) {
        return;
    }
    const QColor background = ToQColor(view.background);
    const QColor ink = ToQColor(MarkColorOn(view.background));
    // Applying MarkColorOn to the ink's own colour gives the rim its colour, so the rim is chosen
    // against the ink and not against the background.
    const QColor edge = ToQColor(MarkColorOn(MarkColorOn(view.background)));
    painter.save();
    for (int n = 1; n <= 1024; ++n) {
        // Wash and tick are for repainted cells only: over a cell that was not repainted, a second
        // translucent wash would add to the first and dim it further.
        const bool whole = cells[static_cast<std::size_t>(n)];
        if (!whole && !framed[static_cast<std::size_t>(n)]) {
            continue;
        }
        const CellMark& mark = view.copyAlong.look(n);
        const QRectF cell = PlaceRect(view.lblCell(n).place);
        if (cell.isEmpty()) {
            continue;
        }
        const bool dim = mark.emphasis == CellEmphasis::Dim;
        // Dimming goes before the ticked wash, so a cell that is both gets one wash, and its tick
        // is drawn fainter below.
        if (whole && dim) {
            painter.fillRect(cell, WithAlpha(background, kDimAlpha));
        } else if (whole && mark.ticked) {
            painter.fillRect(cell, WithAlpha(background, kTickedAlpha));
        }
        if (mark.emphasis == CellEmphasis::Highlight) {
            PaintFrame(painter, cell, 1, ink);
        }
        if (whole && mark.ticked) {
            PaintTick(painter, cell, dim ? WithAlpha(ink, 110) : ink, dim ? WithAlpha(edge, 110) : edge);
        }
        if (mark.run) {
            PaintRunOutline(painter, cell, mark, kCursorColor);
        }
        if (mark.cursor) {
            // The width must not exceed kCopyAlongMarkReach, because CopyAlongMarkArea asks for no
            // more than that to be repainted and a wider frame would leave traces.
            PaintFrame(painter, cell, 2, kCursorColor);
        }
    }
    painter.restore();
}
