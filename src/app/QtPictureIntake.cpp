#include "app/QtPictureIntake.h"

#include "app/QtAppWindows.h"
#include "convert/PictureOptions.h"

#include <optional>

namespace {

// The file the open dialog returns; nothing when it was cancelled.
std::optional<QString> AskPictureFile(AppWindows& app) {
    CdlgEx& dialog = app.dialog;
    dialog.CancelError = false;
    dialog.Filter = kPictureFilter;
    dialog.ShowOpen(app.platform);
    if (dialog.FileName.empty()) {
        return std::nullopt;
    }
    return QString::fromStdString(dialog.FileName);
}

} // namespace

bool TakePictureIn(AppWindows& app, HeldPicture& held, MainWindowModel& main, Qt::MouseButton button) {
    PictureOptions options = main.Picture;
    if (button == Qt::LeftButton || button == Qt::RightButton) {
        // A chosen square belonged to the picture it was chosen on.
        ForgetChosenSquare(options);
    }
    // The new picture, and the box, are kept in temporaries until both are made.
    std::optional<HeldPicture> fresh;
    Surface box;
    if (button == Qt::LeftButton) {
        const std::optional<QString> path = AskPictureFile(app);
        if (!path) {
            return false;
        }
        fresh = TakePictureFile(*path, main.StretchSmallPictures, options, box);
    } else {
        if (button == Qt::RightButton) {
            fresh = TakeClipboardPicture(app.platform.ClipboardImage());
        }
        (fresh ? *fresh : held).Sample(main.StretchSmallPictures, options, box);
    }
    // Only a picture that was taken in and sampled replaces what was held.
    main.Original = box;
    main.Picture = options;
    if (fresh) {
        held = std::move(*fresh);
    }
    return true;
}
