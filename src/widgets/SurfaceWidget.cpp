/*
 * Paints a surface it only refers to, so that surface must outlive the widget, and turns mouse
 * presses and double clicks into signals.
 */
#include "widgets/SurfaceWidget.h"

#include "palette/QtGuiColor.h"

#include <QMouseEvent>
#include <QPainter>

SurfaceWidget::SurfaceWidget(const Surface& surface, QWidget* parent) : QWidget(parent), surface_(surface) {
    // Qt no longer clears the background first, so paintEvent must cover the whole widget, frame
    // and image together.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage SurfaceWidget::ToImage(const Surface& surface) {
    return PackedImage(surface, Surface::kSide, Surface::kSide);
}

void SurfaceWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    // A one-pixel outline reaches one pixel past its rectangle's size.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect().adjusted(1, 1, -1, -1), ToImage(surface_));
}

void SurfaceWidget::mousePressEvent(QMouseEvent* event) {
    emit mousePressed(event->button());
}

void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent*) {
    emit doubleClicked();
}
