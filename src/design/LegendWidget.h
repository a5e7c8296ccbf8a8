#pragma once
// The legend: lblColors(1..15), one entry per palette colour, painted from their models by one
// widget at their fractional places. Between entries the background shows.

#include "design/DesignViewModel.h"
#include "design/QtLabelPainter.h"

#include <QWidget>

class LegendWidget : public QWidget {
    Q_OBJECT
public:
    LegendWidget(const DesignViewModel& view, QWidget* parent);

    // Covers the legend as laid out now.
    void FollowLayout();

signals:
    void backgroundDoubleClicked();
    void backgroundToolTipWanted(const QPoint& globalPos);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    const DesignViewModel& view_;
    LabelTextCache texts_;
};
