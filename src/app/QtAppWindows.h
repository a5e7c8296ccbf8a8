#pragma once
// The windows of one run and the shared objects they work on. The main window lives for the whole
// run; the others are created on first use and destroyed when the user closes them.

#include "dialogs/CdlgEx.h"
#include "dialogs/QtPlatform.h"
#include "state/Module1.h"

#include <QPointer>
#include <QWidget>

class frmMain;
class frmTemplate;
class frmACS;
class frmPalette;
class frmThanks;

struct AppWindows {
    AppWindows(Module1& module, Platform& platform, CdlgEx& dialog)
        : module(module), platform(platform), dialog(dialog) {}

    Module1& module;
    Platform& platform;
    CdlgEx& dialog;
    frmMain* main = nullptr;
    QPointer<frmTemplate> designView;
    QPointer<frmACS> collection;
    QPointer<frmPalette> paletteViewer;
    QPointer<frmThanks> thanks;

    // Closes every window but the main one, asking nothing.
    void CloseSecondaryWindows();
};

// The window held in `slot`, created (destroyed again on close) when there is none.
template <typename Window> Window& EnsureWindow(QPointer<Window>& slot, AppWindows& app) {
    if (!slot) {
        slot = new Window(app);
        slot->setAttribute(Qt::WA_DeleteOnClose);
    }
    return *slot;
}

// Shows `window` above the program's others, with the keyboard in it.
void BringToFront(QWidget& window);
