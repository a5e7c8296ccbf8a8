/*
 * Keeps the whole text in full_ and, after each change of text or size, gives the base QLabel the
 * part that fits.
 */
#include "widgets/ElidedLabelWidget.h"

#include <QResizeEvent>
#include <algorithm>

ElidedLabelWidget::ElidedLabelWidget(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

void ElidedLabelWidget::SetFullText(const QString& text) {
    full_ = text;
    Fit();
}

QSize ElidedLabelWidget::sizeHint() const {
    return {0, QLabel::sizeHint().height()};
}

QSize ElidedLabelWidget::minimumSizeHint() const {
    return {0, QLabel::minimumSizeHint().height()};
}

void ElidedLabelWidget::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Fit();
}

void ElidedLabelWidget::Fit() {
    // An indent QLabel reports as negative means "not set", so it counts as 0: width 100 with
    // margin 2 leaves 96.
    const int room = contentsRect().width() - 2 * margin() - std::max(0, indent());
    const QString shown = fontMetrics().elidedText(full_, Qt::ElideMiddle, std::max(0, room));
    setText(shown);
    setToolTip(shown == full_ ? QString() : full_);
}
