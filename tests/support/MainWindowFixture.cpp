/*
 * Builds the main window on the fixture's own settings and closes it before the members are
 * destroyed.
 */
#include "support/MainWindowFixture.h"

MainWindowFixture::MainWindowFixture(const QString& settingsFile, std::vector<float> randomSequence)
    : settings(settingsFile, QSettings::IniFormat) {
    window = std::make_unique<QtMainWindow>(app, Random(std::move(randomSequence)), settings);
}

MainWindowFixture::~MainWindowFixture() {
    Close(window);
}
