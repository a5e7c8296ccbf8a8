#pragma once
// The whole mural as it will look: its tiles side by side with thin gaps, each in its palette's
// colours, optionally numbered. A double click on a tile asks for it; resting on one names it.

#include "mural/MuralWindowModel.h"

#include <QWidget>

class MuralPreviewWidget : public QWidget {
    Q_OBJECT
public:
    explicit MuralPreviewWidget(QWidget* parent = nullptr);

    // Shows `mural` (none: an empty area) in `colors`.
    void Show(const Mural* mural, const ColorTables& colors, bool numbers);
    // Where the tiles are now drawn.
    MuralPreviewLayout Layout() const;

signals:
    void tileDoubleClicked(int tile);
    void tileHovered(int tile); // -1 off every tile

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QImage image_; // one pixel a cell
    MuralSize size_;
    bool numbers_ = true;
    bool empty_ = true;
};
