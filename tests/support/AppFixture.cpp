/*
 * Puts the scripted program together, handing one module, platform and dialog to all its windows,
 * and takes it apart again.
 */
#include "support/AppFixture.h"

#include <QDir>

ScriptedProgram::ScriptedProgram()
    : dialog(QDir::currentPath().toStdString()), app{module, platform, dialog} {}

std::unique_ptr<RandomSource> ScriptedProgram::Random(std::vector<float> sequence) {
    return std::make_unique<FixedSequenceRandom>(std::move(sequence));
}

AppFixture::AppFixture(std::vector<float> randomSequence) {
    main = std::make_unique<frmMain>(module, platform, dialog, Random(std::move(randomSequence)));
    app.AttachMain(*main);
}

// Closes the windows while the base's module and platform still exist.
AppFixture::~AppFixture() {
    Close(main);
}
