/*
 * Shows the numbers along one grid edge, with a mark behind them. Places are worked out afresh
 * from the view at each layout and paint, so the widget keeps no copy that could go stale.
 */
#include "design/GridRulerWidget.h"

#include "design/QtLabelPainter.h"

#include <QPainter>

// The view is held by reference and must outlive the widget, which stays hidden until FollowLayout
// first runs.
GridRulerWidget::GridRulerWidget(const DesignViewModel& view, RulerEdge edge, QWidget* parent)
    : QWidget(parent), view_(view), edge_(edge) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void GridRulerWidget::FollowLayout() {
    const ControlPlace place = CopyAlongRulerPlace(view_, edge_);
    setGeometry(OuterPixels(PlaceRect(place)));
    setVisible(place.visible);
    update();
}

void GridRulerWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-QPointF(pos())); // the places are in the window's coordinates
    const ControlPlace mark = CopyAlongRulerMark(view_, edge_);
    if (mark.visible) {
        painter.fillRect(PlaceRect(mark), ToQColor(view_.lblHorizLine.background));
    }
    QFont font = CellFont(7);
    // The pixel size replaces the size CellFont was given; fractions are cut off.
    font.setPixelSize(static_cast<int>(CopyAlongRulerTextPixels(view_)));
    QFont bold = font;
    bold.setBold(true);
    painter.setPen(ToQColor(MarkColorOn(view_.background)));
    for (const RulerNumber& number : CopyAlongRulerNumbers(view_, edge_)) {
        painter.setFont(number.quarter ? bold : font);
        // Without TextDontClip a number wider than its place would be cut.
        painter.drawText(PlaceRect(number.place), Qt::AlignCenter | Qt::TextDontClip,
                         QString::number(number.number));
    }
}
