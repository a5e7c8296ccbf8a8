#pragma once
// A window's control found once by its object name, as the type the window uses it as. A window
// built from a table of names binds its typed members so: a name missing from the table, or a
// control of another kind, stops the program at once with the control's name, instead of a bad
// cast crashing later wherever the control is first used.

#include <QWidget>
#include <stdexcept>
#include <string>
#include <string_view>

template <typename Control> Control* ControlByName(const QWidget& window, std::string_view name) {
    QWidget* found =
        window.findChild<QWidget*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    if (auto* control = qobject_cast<Control*>(found)) {
        return control;
    }
    throw std::logic_error(std::string(window.metaObject()->className()) + " has no " +
                           Control::staticMetaObject.className() + " named \"" + std::string(name) + "\"" +
                           (found ? std::string(" (it is a ") + found->metaObject()->className() + ")" : ""));
}
