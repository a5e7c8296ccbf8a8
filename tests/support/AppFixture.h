#pragma once
// A whole program for a window test: shared state, a scripted platform, the dialog object and the
// main window, started with a fixed random sequence.

#include "app/QtAppWindows.h"
#include "app/frmMain.h"
#include "support/ScriptedPlatform.h"

#include <memory>
#include <vector>

// What every window test's program is made of, whichever main window it starts.
struct ScriptedProgram {
    ScriptedProgram();

    Module1 module;
    ScriptedPlatform platform;
    CdlgEx dialog;
    AppWindows app;

protected:
    // The program's one random generator, giving `sequence` over and over.
    static std::unique_ptr<RandomSource> Random(std::vector<float> sequence);
    // The other windows first, then the main one, as the program closes.
    template <typename Window> void Close(std::unique_ptr<Window>& main) {
        app.CloseSecondaryWindows();
        main.reset();
    }
};

struct AppFixture : ScriptedProgram {
    explicit AppFixture(std::vector<float> randomSequence = {0.5f});
    ~AppFixture();

    std::unique_ptr<frmMain> main;
};
