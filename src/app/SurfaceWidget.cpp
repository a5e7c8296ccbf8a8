/*
 * Shows a surface as a framed picture scaled to the widget, and passes mouse presses and double
 * clicks on as signals.
 */
#include "app/SurfaceWidget.h"

#include "palette/ColorArithmetic.h"

#include <QMouseEvent>
#include <QPainter>

SurfaceWidget::SurfaceWidget(const Surface& surface, QWidget* parent) : QWidget(parent), surface_(surface) {
    // paintEvent covers every pixel, frame and inside, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage SurfaceWidget::ToImage(const Surface& surface) {
    QImage image(Surface::kSide, Surface::kSide, QImage::Format_RGB32);
    for (int y = 0; y < Surface::kSide; ++y) {
        // Format_RGB32 keeps one QRgb per pixel, which allows writing whole lines directly.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < Surface::kSide; ++x) {
            const Rgb c = SplitColor(surface.Pixel(x, y));
            line[x] = qRgb(c.red, c.green, c.blue);
        }
    }
    return image;
}

void SurfaceWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // Keeps the edges between enlarged pixels sharp.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect().adjusted(1, 1, -1, -1), ToImage(surface_));
}

void SurfaceWidget::mousePressEvent(QMouseEvent* event) {
    emit mousePressed(event->button());
}

void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent*) {
    emit doubleClicked();
}
