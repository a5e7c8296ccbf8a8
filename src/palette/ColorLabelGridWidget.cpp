/*
 * Draws the colour labels of a palette viewer's model and finds the one under the pointer.
 * LabelRect turns a label's twips into pixels for painting, repainting and tool tips; LabelAt goes
 * the other way for tool tips and double clicks. The widget holds the model by reference, so the
 * model must outlive it, and a changed label shows once UpdateLabel or another repaint draws it
 * again.
 */
#include "palette/ColorLabelGridWidget.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

QColor ToQColor(PackedColor packed) {
    const Rgb c = SplitColor(packed);
    return {c.red, c.green, c.blue};
}

QFont ColorLabelFont() {
    // Liberation Sans keeps the metrics of the classic face where that face is missing.
    QFont font;
    font.setFamilies({kColorLabelFontFamily, "Liberation Sans"});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(kColorLabelFontPoints);
    font.setBold(true);
    return font;
}

} // namespace

ColorLabelGridWidget::ColorLabelGridWidget(const PaletteViewerModel& model, QWidget* parent)
    : QWidget(parent), model_(model) {
    setFont(ColorLabelFont());
}

QRect ColorLabelGridWidget::LabelRect(int index) const {
    const TwipRect& place = model_.lblColor[static_cast<std::size_t>(index)].place;
    return {TwipsToPixels(place.left), TwipsToPixels(place.top), TwipsToPixels(place.width),
            TwipsToPixels(place.height)};
}

void ColorLabelGridWidget::UpdateLabel(int index) {
    update(LabelRect(index));
}

int ColorLabelGridWidget::LabelAt(const QPoint& point) const {
    // Every pixel covers 15 twips; its top-left corner decides, as the label places are whole pixels.
    const std::optional<int> index =
        ColorLabelAt(model_, point.x() * kTwipsPerPixel, point.y() * kTwipsPerPixel);
    return index.value_or(-1);
}

bool ColorLabelGridWidget::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = LabelAt(help->pos());
        // Between labels a tip still showing is taken down and the event is marked as ignored; it
        // counts as handled either way, so QWidget does not see it.
        if (index < 0) {
            QToolTip::hideText();
            event->ignore();
        } else {
            const ColorLabel& label = model_.lblColor[static_cast<std::size_t>(index)];
            // The rectangle ties the tip to its label: Qt hides it when the pointer leaves that
            // area.
            QToolTip::showText(help->globalPos(), QString::fromStdString(label.toolTip), this,
                               LabelRect(index));
        }
        return true;
    }
    return QWidget::event(event);
}

void ColorLabelGridWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    for (int i = 0; i < static_cast<int>(model_.lblColor.size()); ++i) {
        const ColorLabel& label = model_.lblColor[static_cast<std::size_t>(i)];
        const QRect rect = LabelRect(i);
        // Labels outside the area to be redrawn are skipped, so a repaint asked for by UpdateLabel
        // need not draw the whole grid.
        if (!label.visible || !event->rect().intersects(rect)) {
            continue;
        }
        painter.fillRect(rect, ToQColor(label.backColor));
        const QColor fore = ToQColor(label.foreColor);
        if (label.border) {
            painter.setPen(QPen(ToQColor(kExcludedBorderColor), 0));
            // An outline drawn with a one-pixel pen covers a pixel more than the rectangle's width
            // and height, so a 20-pixel label is outlined as 19 to stay inside its own place.
            painter.drawRect(rect.adjusted(0, 0, -1, -1));
        }
        if (!label.caption.empty()) {
            painter.setPen(fore);
            painter.drawText(rect, Qt::AlignCenter, QString::fromStdString(label.caption));
        }
    }
}

void ColorLabelGridWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    const int index = LabelAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index >= 0) {
        emit labelDoubleClicked(index);
    }
}
