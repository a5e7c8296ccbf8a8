#include "app/QtPictureIntake.h"

#include "convert/PictureOptions.h"

#include <optional>

namespace {

// The file the open dialog returns; nothing when it was cancelled.
std::optional<QString> AskPictureFile(Platform& platform, CdlgEx& dialog) {
    dialog.CancelError = false;
    dialog.Filter = kPictureFilter;
    dialog.ShowOpen(platform);
    if (dialog.FileName.empty()) {
        return std::nullopt;
    }
    return QString::fromStdString(dialog.FileName);
}

} // namespace

PictureIntake IntakeOfButton(Qt::MouseButton button) {
    return button == Qt::LeftButton    ? PictureIntake::FromFile
           : button == Qt::RightButton ? PictureIntake::FromClipboard
                                       : PictureIntake::SampleAgain;
}

bool TakePictureIn(Platform& platform, CdlgEx& dialog, HeldPicture& held, MainWindowModel& main,
                   PictureIntake intake) {
    PictureOptions options = main.Picture;
    if (intake != PictureIntake::SampleAgain) {
        // A chosen square belonged to the picture it was chosen on.
        ForgetChosenSquare(options);
    }
    // The new picture, and the box, are kept in temporaries until both are made.
    std::optional<HeldPicture> fresh;
    Surface box;
    if (intake == PictureIntake::FromFile) {
        const std::optional<QString> path = AskPictureFile(platform, dialog);
        if (!path) {
            return false;
        }
        fresh = TakePictureFile(*path, main.StretchSmallPictures, options, box);
    } else {
        if (intake == PictureIntake::FromClipboard) {
            fresh = TakeClipboardPicture(platform.ClipboardImage());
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
