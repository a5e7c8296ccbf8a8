#include "collection/frmACS.h"

#include "app/QtAppWindows.h"

frmACS::frmACS(AppWindows& app) : QWidget(nullptr, Qt::Window), app_(app) { setWindowTitle("ACS"); }

void frmACS::ShowCollection(AppWindows&) {}

void frmACS::RefreshCollectionList(AppWindows&) {}

void frmACS::AddCurrentPattern(AppWindows&) {}
