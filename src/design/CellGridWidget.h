#pragma once
// The 1024 cells of the Design View and the two divider bars over them, painted from their models
// by one widget. Mouse positions and tooltip requests map to a cell by arithmetic on the lattice;
// the gaps between cells belong to the background behind.

#include "design/DesignHitTest.h"
#include "design/DesignViewModel.h"
#include "design/QtCopyAlongPainter.h"
#include "design/QtLabelPainter.h"

#include <QWidget>
#include <vector>

class CellGridWidget : public QWidget {
    Q_OBJECT
public:
    CellGridWidget(const DesignViewModel& view, QWidget* parent);

    // Covers the grid as laid out now, and while copy along is on the reach of its marks.
    void FollowLayout();
    // Repaints the block of cells the damage names.
    void UpdateCells(const ScreenDamage& damage);
    // Repaints these cells alone, by number, with the reach of their copy-along marks.
    void UpdateCellList(const std::vector<int>& cells);
    // The centre of cell n, in this widget's coordinates.
    QPoint CellCentre(int n) const;
    // What lies under a point of this widget.
    DesignTarget TargetAt(const QPointF& point) const;

    // Paints the cells meeting `exposed` (window coordinates) and the bars.
    static void PaintGrid(QPainter& painter, const DesignViewModel& view, const QRectF& exposed,
                          LabelTextCache& texts);

signals:
    void cellPressed(int n, Qt::MouseButton button);
    void barDoubleClicked();
    void backgroundDoubleClicked();
    // The background's tooltip is asked for over a gap.
    void backgroundToolTipWanted(const QPoint& globalPos);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The cells a rectangle (window coordinates) meets, and those whose copy-along frames reach it.
    static void AddCellsMeeting(const DesignViewModel& view, const QRectF& rect, CellBits& cells,
                                CellBits& framed);
    // Paints `cells` with their marks, the frames of `framed`, and the bars where they meet `bounds`.
    static void PaintCells(QPainter& painter, const DesignViewModel& view, const CellBits& cells,
                           const CellBits& framed, const QRectF& bounds, LabelTextCache& texts);

    QPointF ToWindow(const QPointF& point) const { return point + QPointF(pos()); }

    const DesignViewModel& view_;
    LabelTextCache texts_;
    DesignTarget lastPress_; // a double click counts only on the control that took the first press
};
