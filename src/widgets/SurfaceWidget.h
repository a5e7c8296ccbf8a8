#pragma once
// Shows a 32 x 32 surface magnified to fill the widget inside a one-pixel frame, without smoothing.
// It repaints only when told.

#include "types/Surface.h"

#include <QWidget>
#include <functional>

class SurfaceWidget : public QWidget {
    Q_OBJECT
public:
    explicit SurfaceWidget(const Surface& surface, QWidget* parent = nullptr);

    // The surface drawn as a 32 x 32 image.
    static QImage ToImage(const Surface& surface);

signals:
    void mousePressed(Qt::MouseButton button);
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    const Surface& surface_;
};
