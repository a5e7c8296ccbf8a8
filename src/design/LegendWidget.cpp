/*
 * Paints the legend and answers the mouse over it. Models use the window's coordinates and events
 * the widget's own, so pos() is added before each hit test and subtracted for painting.
 */
#include "design/LegendWidget.h"

#include "design/DesignHitTest.h"
#include "design/QtLabelPainter.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

LegendWidget::LegendWidget(const DesignViewModel& view, QWidget* parent) : QWidget(parent), view_(view) {
    setObjectName("lblColors");
}

// The empty starting rectangle adds nothing to the union, so the result is bounded by the entries
// alone.
void LegendWidget::FollowLayout() {
    QRectF all;
    for (int k = 1; k <= 15; ++k) {
        all = all.united(PlaceRect(view_.lblColors(k).place));
    }
    setGeometry(OuterPixels(all));
    update();
}

void LegendWidget::paintEvent(QPaintEvent*) {
    if (!view_.controlsCreated) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-QPointF(pos()));
    LabelPainter labels(painter, texts_);
    // Ascending order puts later entries on top, matching LegendTargetAt, which searches from 15
    // down.
    for (int k = 1; k <= 15; ++k) {
        labels.Paint(view_.lblColors(k));
    }
}

bool LegendWidget::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) {
        return QWidget::event(event);
    }
    auto* help = static_cast<QHelpEvent*>(event);
    const QPointF at = QPointF(help->pos()) + QPointF(pos());
    const DesignTarget target = LegendTargetAt(view_, at.x(), at.y());
    if (target.kind != DesignTargetKind::LegendEntry) {
        emit backgroundToolTipWanted(help->globalPos());
        // Returning true marks the event as handled.
        return true;
    }
    const LabelModel& entry = view_.lblColors(target.index);
    // The tooltip closes when the pointer leaves this area, which Qt expects in the widget's
    // coordinates.
    const QRect area = OuterPixels(PlaceRect(entry.place)).translated(-pos());
    QToolTip::showText(help->globalPos(), QString::fromStdString(entry.toolTip), this, area);
    return true;
}

// A double click on an entry does nothing; one between entries is passed on as a click on the
// background.
void LegendWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPointF at = event->position() + QPointF(pos());
    if (event->button() == Qt::LeftButton &&
        LegendTargetAt(view_, at.x(), at.y()).kind == DesignTargetKind::Background) {
        emit backgroundDoubleClicked();
    }
}
