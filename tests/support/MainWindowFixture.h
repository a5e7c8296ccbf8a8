#pragma once
// A whole program as the desktop starts it: the main window with its menu bar around the form,
// a scripted platform, and the recent pictures kept in an ini file of the test's choosing.

#include "app/QtMainWindow.h"
#include "support/AppFixture.h"

#include <QSettings>
#include <memory>
#include <vector>

struct MainWindowFixture : ScriptedProgram {
    explicit MainWindowFixture(const QString& settingsFile, std::vector<float> randomSequence = {0.5f});
    ~MainWindowFixture();

    frmMain& Form() const { return window->Form(); }

    QSettings settings;
    std::unique_ptr<QtMainWindow> window;
};
