/*
 * Wraps the application's style and changes two answers: how large a check or radio indicator is,
 * and where it sits in a control without a caption. Everything else passes through to the base
 * style. The size is limited by the widget itself, so a call without a widget gets the base size.
 */
#include "design/QtFittedIndicatorStyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QStyleOption>
#include <algorithm>

namespace {

// A null widget or one that is not a button counts as having no caption, as qobject_cast then
// gives null.
bool HasCaption(const QWidget* widget) {
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    return button && !button->text().isEmpty();
}

} // namespace

QtFittedIndicatorStyle::QtFittedIndicatorStyle(const QString& baseStyle) : QProxyStyle(baseStyle) {}

QtFittedIndicatorStyle& QtFittedIndicatorStyle::Instance() {
    // Parented to the application, so it outlives every window that draws with it.
    static auto* style = [] {
        // Built from the style's name, so the proxy gets a base style of its own and does not take
        // ownership of the application's. The application object must exist before the first call.
        auto* made = new QtFittedIndicatorStyle(QApplication::style()->name());
        made->setParent(qApp);
        return made;
    }();
    return *style;
}

int QtFittedIndicatorStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                        const QWidget* widget) const {
    const int size = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        break;
    default:
        return size;
    }
    if (!widget) {
        return size;
    }
    // Square, so width and height agree whatever the control's shape.
    const int room = HasCaption(widget) ? widget->height() : std::min(widget->width(), widget->height());
    return std::max(0, std::min(size, room));
}

QRect QtFittedIndicatorStyle::subElementRect(SubElement element, const QStyleOption* option,
                                             const QWidget* widget) const {
    const QRect rect = QProxyStyle::subElementRect(element, option, widget);
    if ((element != SE_CheckBoxIndicator && element != SE_RadioButtonIndicator) || HasCaption(widget)) {
        return rect;
    }
    return alignedRect(option->direction, Qt::AlignCenter, rect.size(), option->rect);
}
