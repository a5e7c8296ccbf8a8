/*
 * Draws a surface it only refers to, converting it anew at each paint, so the surface must outlive
 * the widget and a changed one shows at the next repaint.
 */
#include "design/PreviewWidget.h"

#include "widgets/SurfaceWidget.h"

#include <QMouseEvent>
#include <QPainter>

PreviewWidget::PreviewWidget(const Surface& image, QWidget* parent) : QWidget(parent), image_(image) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PreviewWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), SurfaceWidget::ToImage(image_));
}

void PreviewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit doubleClicked();
    }
}
