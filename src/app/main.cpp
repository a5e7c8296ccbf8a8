#include "app/ProgramArguments.h"
#include "app/QtAppStyle.h"
#include "app/QtAppWindows.h"
#include "app/QtMainWindow.h"
#include "convert/QtGuiPictureDecoder.h"
#include "design/TickMemoryFile.h"
#include "dialogs/QtPlatform.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <cstdio>

int main(int argc, char* argv[]) {
    // Asked before Qt starts, so that they need no display.
    if (const std::optional<ProgramAnswer> answer = AnswerWithoutWindow({argv + 1, argv + argc})) {
        const bool written = std::fputs(answer->text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
        return written ? answer->status : 1;
    }
    QApplication application(argc, argv);
    ApplyAppStyle(application);
    // Ties the windows to the installed desktop entry (its icon and name in the desktop's shell).
    QGuiApplication::setDesktopFileName("org.tessellon.Tessellon");
    RaisePictureAllocationLimit();

    Module1 module;
    QtPlatform platform;
    CdlgEx dialog(QDir::currentPath().toStdString()); // the folder the program was started from
    AppWindows app{module, platform, dialog};
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Tessellon", "Tessellon");
    // Beside the settings file: the ticks of the patterns being copied into the game.
    TickMemoryFile copyAlongTicks((QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                   "/Tessellon/copy-along-ticks")
                                      .toStdString());
    app.copyAlongTicks = &copyAlongTicks;

    QtMainWindow main(app, std::make_unique<MersenneRandom>(ClockSeed()), settings);
    main.show();
    // A file named on the command line (the desktop's "Open with") opens as if dropped.
    // (QApplication has taken its own options out of argv by now.)
    if (const std::optional<std::string> file = FileToOpen({argv + 1, argv + argc})) {
        main.OpenHandedInFile(QString::fromLocal8Bit(file->c_str()));
    }
    return QApplication::exec();
}
