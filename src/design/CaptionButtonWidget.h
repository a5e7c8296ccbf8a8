#pragma once
// A push button whose caption wraps onto a second line when it is wider than the button, as the
// Design View's narrow buttons ("Mirror &Horizontally") need.

#include <QPushButton>

class CaptionButtonWidget : public QPushButton {
    Q_OBJECT
public:
    CaptionButtonWidget(const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
