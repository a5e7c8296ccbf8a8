/*
 * Paints the cells and bars from a view model it only reads, and turns mouse and tooltip events
 * into signals and tips. The models hold window coordinates while Qt hands over widget
 * coordinates, so pos() is added on the way in and subtracted on the way out. A repaint first
 * gathers the exposed cells into bit sets, then paints from those sets in number order. Mouse
 * handling hangs on lastPress_, which a press records and a following double click is compared
 * with.
 */
#include "design/CellGridWidget.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

CellGridWidget::CellGridWidget(const DesignViewModel& view, QWidget* parent) : QWidget(parent), view_(view) {
    setObjectName("lblCell");
}

void CellGridWidget::FollowLayout() {
    const double pitch = view_.cellPitch;
    // 32 cells have 31 pitches between their left edges, and the first starts one pitch in. With a
    // pitch of 20 and a side of 18 the grid runs from 20 to 20 + 620 + 18 = 658.
    const QRectF grid(pitch, pitch, pitch * 31 + view_.cellSide, pitch * 31 + view_.cellSide);
    // While copy along is on, the marks around the cells of the edges show whole.
    const double reach = view_.copyAlong.on ? kCopyAlongMarkReach : 0;
    setGeometry(OuterPixels(grid.adjusted(-reach, -reach, reach, reach)));
    // Setting a geometry equal to the present one repaints nothing, so the repaint is asked for
    // here.
    update();
}

void CellGridWidget::UpdateCells(const ScreenDamage& damage) {
    if (!damage.HasCells()) {
        return;
    }
    const ControlPlace& first = view_.lblCell(CellNumber(damage.firstRow, damage.firstColumn)).place;
    const ControlPlace& last = view_.lblCell(CellNumber(damage.lastRow, damage.lastColumn)).place;
    // One rectangle from the first cell's top left corner to the last cell's bottom right, so the
    // gaps between them are repainted too.
    const QRectF block(QPointF(first.left, first.top),
                       QPointF(last.left + last.width, last.top + last.height));
    update(OuterPixels(block.translated(-QPointF(pos()))));
}

void CellGridWidget::UpdateCellList(const std::vector<int>& cells) {
    // Neighbours in a row go as one rectangle: far fewer for the region to merge.
    const QPointF origin(pos());
    // Each pass takes cells[i] up to but not including cells[j], a stretch of consecutive numbers
    // in one row. Given 5, 6, 7, 9 of the same row, 5 to 7 make one rectangle and 9 another. An
    // unsorted list still repaints every cell it names, only in more rectangles.
    for (std::size_t i = 0; i < cells.size();) {
        std::size_t j = i + 1;
        while (j < cells.size() && cells[j] == cells[j - 1] + 1 && CellRow(cells[j]) == CellRow(cells[i])) {
            ++j;
        }
        const QRectF run = CopyAlongMarkArea(view_, cells[i]).united(CopyAlongMarkArea(view_, cells[j - 1]));
        update(OuterPixels(run.translated(-origin)));
        i = j;
    }
}

QPoint CellGridWidget::CellCentre(int n) const {
    const QRectF cell = PlaceRect(view_.lblCell(n).place);
    return (cell.center() - QPointF(pos())).toPoint();
}

DesignTarget CellGridWidget::TargetAt(const QPointF& point) const {
    const QPointF at = ToWindow(point);
    return GridTargetAt(view_, at.x(), at.y());
}

// Needs no widget: the painter must already work in window coordinates, as nothing is translated
// here.
void CellGridWidget::PaintGrid(QPainter& painter, const DesignViewModel& view, const QRectF& exposed,
                               LabelTextCache& texts) {
    CellBits cells;
    CellBits framed;
    AddCellsMeeting(view, exposed, cells, framed);
    PaintCells(painter, view, cells, framed, exposed, texts);
}

void CellGridWidget::AddCellsMeeting(const DesignViewModel& view, const QRectF& rect, CellBits& cells,
                                     CellBits& framed) {
    // Bits are only ever set, so calls for several rectangles add up and a cell met twice is still
    // painted once.
    const auto add = [&view](const QRectF& area, CellBits& bits) {
        const CellSpan span = CellsMeeting(view, area.left(), area.top(), area.right(), area.bottom());
        for (int r = span.firstRow; r <= span.lastRow && !span.Empty(); ++r) {
            for (int c = span.firstColumn; c <= span.lastColumn; ++c) {
                bits.set(static_cast<std::size_t>(CellNumber(r, c)));
            }
        }
    };
    add(rect, cells);
    if (view.copyAlong.on) {
        const double reach = kCopyAlongMarkReach;
        // A mark lies partly outside its cell, so a cell just beyond the rectangle can have a
        // frame inside it. Widening by the reach finds those cells; otherwise their frames would
        // be cut where the area is repainted.
        add(rect.adjusted(-reach, -reach, reach, reach), framed);
    }
}

void CellGridWidget::PaintCells(QPainter& painter, const DesignViewModel& view, const CellBits& cells,
                                const CellBits& framed, const QRectF& bounds, LabelTextCache& texts) {
    painter.setRenderHint(QPainter::Antialiasing); // fractional places are drawn where they lie
    LabelPainter labels(painter, texts);
    for (int n = 1; n <= 1024; ++n) {
        if (cells[static_cast<std::size_t>(n)]) {
            labels.Paint(view.lblCell(n));
        }
    }
    // The marks come after all the cells so that no neighbour's background covers them, and the
    // bars come last to lie over both.
    PaintCopyAlongMarks(painter, view, cells, framed);
    for (const LabelModel* bar : {&view.lblHorizLine, &view.lblVertLine}) {
        if (PlaceRect(bar->place).intersects(bounds)) {
            labels.Paint(*bar);
        }
    }
}

void CellGridWidget::paintEvent(QPaintEvent* event) {
    if (!view_.controlsCreated) {
        return;
    }
    QPainter painter(this);
    // Shifts the painter so that window coordinates can be used as they are: with the widget at
    // (20, 20), a cell at (40, 20) lands at (20, 0) of the widget.
    painter.translate(-QPointF(pos()));
    // Only the cells the exposed region meets, each once: scattered cells repaint alone.
    CellBits cells;
    CellBits framed;
    for (const QRect& rect : event->region()) {
        AddCellsMeeting(view_, QRectF(rect.translated(pos())), cells, framed);
    }
    PaintCells(painter, view_, cells, framed, QRectF(event->rect().translated(pos())), texts_);
}

bool CellGridWidget::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) {
        return QWidget::event(event);
    }
    auto* help = static_cast<QHelpEvent*>(event);
    const DesignTarget target = TargetAt(help->pos());
    const LabelModel* label = nullptr;
    switch (target.kind) {
    case DesignTargetKind::Cell:
        label = &view_.lblCell(target.index);
        break;
    case DesignTargetKind::HorizLine:
        label = &view_.lblHorizLine;
        break;
    case DesignTargetKind::VertLine:
        label = &view_.lblVertLine;
        break;
    default:
        // The tip over a gap is left to whoever receives the signal; the event still counts as
        // handled.
        emit backgroundToolTipWanted(help->globalPos());
        return true;
    }
    if (label->toolTip.empty()) {
        QToolTip::hideText();
    } else {
        // Qt hides the tip once the mouse leaves this rectangle, which it expects in widget
        // coordinates, so one cell's text does not linger over the next.
        const QRect area = OuterPixels(PlaceRect(label->place)).translated(-pos());
        QToolTip::showText(help->globalPos(), QString::fromStdString(label->toolTip), this, area);
    }
    return true;
}

void CellGridWidget::mousePressEvent(QMouseEvent* event) {
    // Recorded for every button and also for bars and gaps, because the double click handler
    // compares against it whatever was hit.
    lastPress_ = TargetAt(event->position());
    if (lastPress_.kind == DesignTargetKind::Cell) {
        emit cellPressed(lastPress_.index, event->button());
    }
}

void CellGridWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    const DesignTarget target = TargetAt(event->position());
    // The second press of a double click on the same control is its double click, not a press;
    // on another cell it is a press of that cell.
    if (target != lastPress_ || event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    // A cell matches neither branch, so a left double click within one cell gives only the
    // cellPressed of its first press.
    if (target.kind == DesignTargetKind::HorizLine || target.kind == DesignTargetKind::VertLine) {
        emit barDoubleClicked();
    } else if (target.kind == DesignTargetKind::Background) {
        emit backgroundDoubleClicked();
    }
}
