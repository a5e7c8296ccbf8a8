/*
 * Turns a left-button double click into a signal; double clicks with other buttons emit nothing.
 */
#include "design/BackdropWidget.h"

#include <QMouseEvent>

BackdropWidget::BackdropWidget(QWidget* parent) : QWidget(parent) {
    setObjectName("lblToolTipText");
}

void BackdropWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit doubleClicked();
    }
}
