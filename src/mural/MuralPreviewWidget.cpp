/*
 * Keeps a picture of the mural at one pixel a cell and paints it tile by tile, scaled to the
 * widget. Painting and both mouse handlers take their geometry from Layout(), which is worked out
 * afresh from the current size, so a click or hover lands on the tile drawn there.
 */
#include "mural/MuralPreviewWidget.h"

#include "mural/MuralSheetLayout.h"
#include "palette/QtGuiColor.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

struct BoxPicture {
    // Held by reference, so the cells must outlive this adapter.
    const CellBox& box;
    PackedColor Pixel(int x, int y) const { return box.Cell(x, y); }
};

} // namespace

MuralPreviewWidget::MuralPreviewWidget(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt sends move events only while a button is held, and hovering would go
    // unreported.
    setMouseTracking(true);
    setMinimumSize(4 * 32 * 1 + 3 * 4, 4 * 32 * 1 + 3 * 4);
}

void MuralPreviewWidget::Show(const Mural* mural, const ColorTables& colors, bool numbers) {
    // With no mural the old size and picture stay behind, so every reader has to check this flag
    // first.
    empty_ = mural == nullptr;
    numbers_ = numbers;
    if (mural) {
        size_ = mural->size;
        const CellBox cells = MuralImage(*mural, colors);
        image_ = PackedImage(BoxPicture{cells}, cells.Size().columns, cells.Size().rows);
    }
    update();
}

MuralPreviewLayout MuralPreviewWidget::Layout() const {
    return LayOutMuralPreview(size_, width(), height());
}

void MuralPreviewWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (empty_) {
        return;
    }
    const MuralPreviewLayout layout = Layout();
    const int side = 32 * layout.cell;
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    for (int row = 1; row <= size_.rows; ++row) {
        for (int column = 1; column <= size_.columns; ++column) {
            const QRect target(layout.TileLeft(column), layout.TileTop(row), side, side);
            // The source is the tile's own 32 by 32 block, counted from 0: row 2, column 3 starts
            // at x 64, y 32.
            painter.drawImage(target, image_, QRect((column - 1) * 32, (row - 1) * 32, 32, 32));
            if (numbers_) {
                const QString number = QString::number((row - 1) * size_.columns + column);
                const QRect label(target.left() + 3, target.top() + 3,
                                  painter.fontMetrics().horizontalAdvance(number) + 8,
                                  painter.fontMetrics().height() + 2);
                painter.fillRect(label, Qt::white);
                painter.setPen(Qt::black);
                // A one-pixel outline reaches one pixel past its rectangle on the right and below,
                // so it is shrunk to stay on the white label.
                painter.drawRect(label.adjusted(0, 0, -1, -1));
                painter.drawText(label, Qt::AlignCenter, number);
            }
        }
    }
}

void MuralPreviewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    const int tile =
        empty_ ? -1 : MuralTileAt(Layout(), event->position().toPoint().x(), event->position().toPoint().y());
    if (tile >= 0) {
        emit tileDoubleClicked(tile);
    }
}

void MuralPreviewWidget::mouseMoveEvent(QMouseEvent* event) {
    emit tileHovered(
        empty_ ? -1
               : MuralTileAt(Layout(), event->position().toPoint().x(), event->position().toPoint().y()));
}
