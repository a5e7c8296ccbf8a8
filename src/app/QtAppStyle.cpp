#include "app/QtAppStyle.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

void ApplyAppStyle(QApplication& application) {
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    // Liberation Sans has the metrics of the classic dialog fonts the control sizes were made for.
    QFont font("Liberation Sans");
    font.setPixelSize(10);
    application.setFont(font);
    application.setApplicationName("Tessellon");
}
