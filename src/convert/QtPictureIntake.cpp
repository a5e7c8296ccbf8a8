#include "convert/QtPictureIntake.h"

#include "app/QtAppWindows.h"
#include "convert/QtGuiPictureDecoder.h"
#include "convert/Sampling.h"

#include <optional>

namespace {

// The picture the button asks for, decoded into a temporary; nothing when the dialog was cancelled.
std::optional<QImage> TakeNewPicture(AppWindows& app, Qt::MouseButton button) {
    if (button == Qt::LeftButton) {
        CdlgEx& dialog = app.dialog;
        dialog.CancelError = false;
        dialog.Filter = kPictureFilter;
        dialog.ShowOpen(app.platform);
        if (dialog.FileName.empty()) {
            return std::nullopt;
        }
        return DecodePictureFile(QString::fromStdString(dialog.FileName));
    }
    return PictureFromClipboardImage(app.platform.ClipboardImage());
}

} // namespace

bool TakePictureIn(AppWindows& app, HeldPicture& held, MainWindowModel& main, Qt::MouseButton button) {
    const bool takesNew = button == Qt::LeftButton || button == Qt::RightButton;
    std::optional<QImage> fresh;
    if (takesNew) {
        fresh = TakeNewPicture(app, button);
        if (!fresh) {
            return false;
        }
    }
    const QImage& picture = fresh ? *fresh : held.image;
    Surface box;
    SamplePicture(ViewOf(picture), main.StretchSmallPictures, box);
    // Only a picture that decoded and sampled replaces what was held.
    main.Original = box;
    if (fresh) {
        held.image = std::move(*fresh);
    }
    return true;
}
