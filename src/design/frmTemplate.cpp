#include "design/frmTemplate.h"

#include "app/QtAppWindows.h"

frmTemplate::frmTemplate(AppWindows& app) : QWidget(nullptr, Qt::Window), app_(app) {
    setWindowTitle("Design View");
}

void frmTemplate::OpenResult(AppWindows&, int) {}

void frmTemplate::RefreshDesignView(AppWindows&) {}
