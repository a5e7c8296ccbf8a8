#pragma once
// Paints the palette viewer's 240 colour labels from their models, over the whole client area of
// the viewer, and turns a double click or a tool-tip request into the index of the label under it.

#include "palette/PaletteViewerModel.h"

#include <QWidget>

class ColorLabelGridWidget : public QWidget {
    Q_OBJECT
public:
    ColorLabelGridWidget(const PaletteViewerModel& model, QWidget* parent);

    // Where lblColor(index) is drawn, in pixels of this widget.
    QRect LabelRect(int index) const;
    // Repaints one label after its model changed.
    void UpdateLabel(int index);
    // The label under a point of this widget; -1 for none.
    int LabelAt(const QPoint& point) const;

signals:
    void labelDoubleClicked(int index);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    const PaletteViewerModel& model_;
};
