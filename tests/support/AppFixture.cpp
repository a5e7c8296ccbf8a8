#include "support/AppFixture.h"

#include <QDir>

AppFixture::AppFixture(std::vector<float> randomSequence)
    : dialog(QDir::currentPath().toStdString()), app{module, platform, dialog} {
    main = std::make_unique<frmMain>(app, std::make_unique<FixedSequenceRandom>(std::move(randomSequence)));
}

AppFixture::~AppFixture() {
    app.CloseSecondaryWindows();
    main.reset();
}
