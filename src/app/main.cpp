#include "app/QtAppStyle.h"
#include "app/QtAppWindows.h"
#include "app/QtPlatform.h"
#include "app/frmMain.h"
#include "convert/QtGuiPictureDecoder.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    ApplyAppStyle(application);
    RaisePictureAllocationLimit();

    Module1 module;
    QtPlatform platform;
    CdlgEx dialog(QDir::currentPath().toStdString()); // the folder the program was started from
    AppWindows app{module, platform, dialog};

    frmMain main(app, std::make_unique<MersenneRandom>(ClockSeed()));
    main.show();
    return QApplication::exec();
}
