/*
 * Takes a picture into the main window in three steps: ChooseIntake gathers what the user or the
 * clipboard must supply, TakeRequest decodes and samples it into an IntakeOutcome, and ApplyIntake
 * moves that outcome into the held picture and the model. The first two change neither of these,
 * so a cancelled dialog or an exception on the way leaves both as they were. TakePictureIn runs
 * the steps in that order.
 */
#include "app/QtPictureIntake.h"

#include "convert/PictureOptions.h"

namespace {

// The file the open dialog returns; nothing when it was cancelled.
std::optional<QString> AskPictureFile(Platform& platform, CdlgEx& dialog) {
    // With no error raised on cancel, an empty FileName is what tells a cancel from a choice.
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

std::optional<IntakeRequest> ChooseIntake(Platform& platform, CdlgEx& dialog, const MainWindowModel& main,
                                          PictureIntake intake) {
    IntakeRequest request;
    request.intake = intake;
    request.stretch = main.StretchSmallPictures;
    // A copy, so dropping the chosen square below reaches the model only when ApplyIntake writes
    // the options back.
    request.options = main.Picture;
    if (intake != PictureIntake::SampleAgain) {
        // A chosen square belonged to the picture it was chosen on.
        ForgetChosenSquare(request.options);
    }
    if (intake == PictureIntake::FromFile) {
        const std::optional<QString> path = AskPictureFile(platform, dialog);
        if (!path) {
            return std::nullopt;
        }
        request.path = *path;
    } else if (intake == PictureIntake::FromClipboard) {
        request.pasted = platform.ClipboardImage();
    }
    return request;
}

IntakeOutcome TakeRequestedFile(const IntakeRequest& request) {
    IntakeOutcome outcome;
    outcome.options = request.options;
    // The box is filled by the same call that loads the file, so no Sample call follows as it does
    // for the clipboard.
    outcome.fresh = TakePictureFile(request.path, request.stretch, request.options, outcome.box);
    return outcome;
}

IntakeOutcome TakeRequest(const IntakeRequest& request, const HeldPicture& held) {
    if (request.intake == PictureIntake::FromFile) {
        return TakeRequestedFile(request);
    }
    // `fresh` stays empty for SampleAgain, which makes the held picture the one that is sampled.
    IntakeOutcome outcome;
    outcome.options = request.options;
    if (request.intake == PictureIntake::FromClipboard) {
        outcome.fresh = TakeClipboardPicture(request.pasted);
    }
    (outcome.fresh ? *outcome.fresh : held).Sample(request.stretch, request.options, outcome.box);
    return outcome;
}

void ApplyIntake(IntakeOutcome&& outcome, HeldPicture& held, MainWindowModel& main) {
    main.Original = outcome.box;
    main.Picture = outcome.options;
    // After SampleAgain there is no new picture, and the held one stays in place.
    if (outcome.fresh) {
        held = std::move(*outcome.fresh);
    }
}

bool TakePictureIn(Platform& platform, CdlgEx& dialog, HeldPicture& held, MainWindowModel& main,
                   PictureIntake intake) {
    const std::optional<IntakeRequest> request = ChooseIntake(platform, dialog, main, intake);
    if (!request) {
        return false;
    }
    // The new picture, and the box, are kept in the outcome until both are made: only a picture
    // that was taken in and sampled replaces what was held.
    ApplyIntake(TakeRequest(*request, held), held, main);
    return true;
}
