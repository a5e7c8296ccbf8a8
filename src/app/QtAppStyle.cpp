#include "app/QtAppStyle.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

void ApplyAppStyle(QApplication& application) {
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QFont font("DejaVu Sans");
    font.setPixelSize(10);
    application.setFont(font);
    application.setApplicationName("Tessellon");
}
