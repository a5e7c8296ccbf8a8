#pragma once
// lblToolTipText: a transparent label behind every other control of the Design View that carries
// the background's tooltip and takes its double clicks.

#include <QWidget>

class BackdropWidget : public QWidget {
    Q_OBJECT
public:
    explicit BackdropWidget(QWidget* parent);

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
