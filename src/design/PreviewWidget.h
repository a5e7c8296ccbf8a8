#pragma once
// One of the Design View's small previews: a 32 x 32 surface shown at its own size, no border.

#include "types/Surface.h"

#include <QWidget>

class PreviewWidget : public QWidget {
    Q_OBJECT
public:
    PreviewWidget(const Surface& image, QWidget* parent);

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    const Surface& image_;
};
