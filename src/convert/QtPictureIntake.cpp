#include "convert/QtPictureIntake.h"

#include "app/QtAppWindows.h"

void TakePictureIn(AppWindows&, MainWindowModel&, Qt::MouseButton) {}
