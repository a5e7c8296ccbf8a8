#pragma once
// The row or column numbers along one edge of the Design View's grid while copy along is on,
// painted from the places CopyAlongLayout gives. Clicks and tooltips pass through to the
// background behind.

#include "design/CopyAlongLayout.h"
#include "design/DesignViewModel.h"

#include <QWidget>

class GridRulerWidget : public QWidget {
    Q_OBJECT
public:
    GridRulerWidget(const DesignViewModel& view, RulerEdge edge, QWidget* parent);

    // Covers its strip as laid out now, shown only while the mode is on.
    void FollowLayout();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const DesignViewModel& view_;
    RulerEdge edge_;
};
