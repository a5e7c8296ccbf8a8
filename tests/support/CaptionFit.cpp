/*
 * Measures a widget's caption against the room it is drawn in and puts any shortage into words.
 * CutCaption tries label, group box and button in turn, each with its own measure; other widgets
 * count as having no caption.
 */
#include "support/CaptionFit.h"

#include "widgets/WrappingButtonWidget.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// Drops the ampersand that marks a shortcut letter, as it is not drawn: "&Sheet" becomes "Sheet".
// Of a doubled one the first stays, so "A && B" becomes "A & B".
QString Caption(QString text) {
    return text.remove(QRegularExpression("&(?!&)"));
}

} // namespace

std::string CutCaption(QWidget* widget) {
    const QFontMetrics metrics = widget->fontMetrics();
    // An exact fit is no cut: 72 of 72 gives an empty string, 80 of 72 a message.
    auto cut = [&](const QString& text, int needed, int room) {
        return needed > room ? "\"" + text.toStdString() + "\" needs " + std::to_string(needed) + " of " +
                                   std::to_string(room)
                             : std::string();
    };
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText ||
            label->pixmap().isNull() == false) {
            return {};
        }
        const QRect room = label->contentsRect();
        if (label->wordWrap()) {
            // A wrapped text gives way downwards, so its height at the label's width is what
            // counts.
            const QRect needed =
                metrics.boundingRect(room, Qt::TextWordWrap | label->alignment(), label->text());
            return cut(label->text(), needed.height(), room.height());
        }
        return cut(label->text(), metrics.horizontalAdvance(label->text()), room.width());
    }
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        return cut(group->title(), metrics.horizontalAdvance(group->title()) + 12, group->width());
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        const QString text = Caption(button->text());
        if (text.isEmpty()) {
            return {};
        }
        if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) {
            // The size hint includes the box or circle beside the text, which the text's width
            // alone would miss.
            return cut(text, button->sizeHint().width(), button->width());
        }
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect room = button->style()
                               ->subElementRect(QStyle::SE_PushButtonContents, &option, button)
                               .adjusted(1, 0, -1, 0);
        const int flags =
            Qt::AlignCenter | (qobject_cast<WrappingButtonWidget*>(button) ? Qt::TextWordWrap : 0);
        const QRect needed = metrics.boundingRect(room, flags, text);
        // Width is reported first; height matters only once the text fits across.
        const std::string across = cut(text, needed.width(), room.width());
        return across.empty() ? cut(text, needed.height(), room.height()) : across;
    }
    return {};
}
