#include "palette/frmPalette.h"

#include "app/QtAppWindows.h"

frmPalette::frmPalette(AppWindows& app) : QWidget(nullptr, Qt::Window), app_(app) {
    setWindowTitle("Palette Viewer");
}

void frmPalette::ShowPaletteViewer(AppWindows&) {}
