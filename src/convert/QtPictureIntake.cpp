#include "convert/QtPictureIntake.h"

#include "app/PictureOptionsRedo.h"
#include "app/QtAppWindows.h"

#include <optional>

namespace {

// The picture the button asks for, taken into a temporary; nothing when the dialog was cancelled.
std::optional<HeldPicture> TakeNewPicture(AppWindows& app, Qt::MouseButton button) {
    if (button == Qt::LeftButton) {
        CdlgEx& dialog = app.dialog;
        dialog.CancelError = false;
        dialog.Filter = kPictureFilter;
        dialog.ShowOpen(app.platform);
        if (dialog.FileName.empty()) {
            return std::nullopt;
        }
        return TakePictureFile(QString::fromStdString(dialog.FileName));
    }
    return TakeClipboardPicture(app.platform.ClipboardImage());
}

} // namespace

bool TakePictureIn(AppWindows& app, HeldPicture& held, MainWindowModel& main, Qt::MouseButton button) {
    const bool takesNew = button == Qt::LeftButton || button == Qt::RightButton;
    std::optional<HeldPicture> fresh;
    PictureOptions options = main.Picture;
    if (takesNew) {
        fresh = TakeNewPicture(app, button);
        if (!fresh) {
            return false;
        }
        // A chosen square belonged to the picture it was chosen on.
        ForgetChosenSquare(options);
    }
    const HeldPicture& picture = fresh ? *fresh : held;
    Surface box;
    picture.Sample(main.StretchSmallPictures, options, box);
    // Only a picture that was taken in and sampled replaces what was held.
    main.Original = box;
    main.Picture = options;
    if (fresh) {
        held = std::move(*fresh);
    }
    return true;
}
