#include "support/MainWindowFixture.h"

#include <QDir>

MainWindowFixture::MainWindowFixture(const QString& settingsFile, std::vector<float> randomSequence)
    : dialog(QDir::currentPath().toStdString()), app{module, platform, dialog},
      settings(settingsFile, QSettings::IniFormat) {
    window = std::make_unique<QtMainWindow>(
        app, std::make_unique<FixedSequenceRandom>(std::move(randomSequence)), settings);
}

MainWindowFixture::~MainWindowFixture() {
    app.CloseSecondaryWindows();
    window.reset();
}
