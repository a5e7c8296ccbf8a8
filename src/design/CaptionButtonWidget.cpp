/*
 * Draws the button in two passes: the style paints it without a caption, then the caption is
 * painted over it with word wrap.
 */
#include "design/CaptionButtonWidget.h"

#include <QStyleOptionButton>
#include <QStylePainter>

CaptionButtonWidget::CaptionButtonWidget(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {}

void CaptionButtonWidget::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // Emptied so that the style draws no caption of its own under the wrapped one.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    painter.setPen(palette().color(group, QPalette::ButtonText));
    painter.drawText(rect().adjusted(2, 1, -2, -1), Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                     caption);
}
