#pragma once
// The one Qt application a benchmark's windows and painters need, on the offscreen platform so that
// no display is needed, made on first use. `Application` is QGuiApplication or QApplication.
#include <QByteArray>
#include <QtGlobal>

template <typename Application> Application& OffscreenApplication(const char* programName) {
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(programName), nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static Application application(argc, argv);
    return application;
}
