#pragma once
// A push button whose caption wraps onto several lines when it is wider than the button, as the
// classic tall buttons of the main window and the Design View's narrow ones expect. The access key still
// works and is underlined.

#include <QPushButton>

class WrappingButtonWidget : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};
