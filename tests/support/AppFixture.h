#pragma once
// A whole program for a window test: shared state, a scripted platform, the dialog object and the
// main window, started with a fixed random sequence.

#include "app/QtAppWindows.h"
#include "app/frmMain.h"
#include "support/ScriptedPlatform.h"

#include <memory>
#include <vector>

struct AppFixture {
    explicit AppFixture(std::vector<float> randomSequence = {0.5f});
    ~AppFixture();

    Module1 module;
    ScriptedPlatform platform;
    CdlgEx dialog;
    AppWindows app;
    std::unique_ptr<frmMain> main;
};
