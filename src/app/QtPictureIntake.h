#pragma once
// The "Original" box's MouseDown: take a picture in from a file (left button) or the clipboard
// (right button), or sample the held picture again (any other button, and a change of the picture
// options), and paint the box. The intake is cut in three steps (choose, take, apply) so that the
// middle one, which alone decodes, can run on another thread for a large file.

#include "app/MainWindowModel.h"
#include "convert/QtGuiHeldPicture.h"
#include "dialogs/CdlgEx.h"
#include "dialogs/QtPlatform.h"

#include <QImage>
#include <QString>
#include <Qt>
#include <optional>

// The open dialog's list of picture types.
inline constexpr const char* kPictureFilter =
    "All Valid Image "
    "Types|*.jpg;*.bmp;*.gif;*.ico;*.png;*.jpeg;*.webp;*.tif;*.tiff|*.jpg|*.jpg|*.bmp|*.bmp|*.gif|*.gif|"
    "*.ico|*.ico|All files|*.*";

enum class PictureIntake {
    FromFile,      // the open dialog's file
    FromClipboard, // the clipboard's picture
    SampleAgain,   // the picture held, sampled with the options now in force
};

// What a press of `button` on the "Original" box takes in.
PictureIntake IntakeOfButton(Qt::MouseButton button);

// An intake whose source is chosen: everything the taking needs, with no tie to the window.
struct IntakeRequest {
    PictureIntake intake = PictureIntake::SampleAgain;
    QString path;  // the file, for FromFile
    QImage pasted; // the clipboard's picture, for FromClipboard
    bool stretch = false;
    PictureOptions options;           // a new picture's with the chosen square forgotten
    bool redoShownConversion = false; // the picture options changed: the results shown are redone
    bool dropped = false;             // picture data handed in by a drop rather than pasted
};

// What the taking gave: the new picture (none when the held one was sampled again), the box, and
// the options it was sampled with.
struct IntakeOutcome {
    std::optional<HeldPicture> fresh;
    Surface box;
    PictureOptions options;
};

// Asks the open dialog or the clipboard; nothing when the open dialog was cancelled. Throws as the
// clipboard does.
std::optional<IntakeRequest> ChooseIntake(Platform& platform, CdlgEx& dialog, const MainWindowModel& main,
                                          PictureIntake intake);

// Decodes and samples the file of a request (FromFile, or SampleAgain of a picture held as its
// file). Touches nothing but the file, so it may run on any thread. Throws std::exception with the decoder's
// own description when the picture cannot be taken in.
IntakeOutcome TakeRequestedFile(const IntakeRequest& request);

// Any request; `held` is read for SampleAgain. Throws as TakeRequestedFile.
IntakeOutcome TakeRequest(const IntakeRequest& request, const HeldPicture& held);

// Makes the outcome the held picture and the "Original" box.
void ApplyIntake(IntakeOutcome&& outcome, HeldPicture& held, MainWindowModel& main);

// The three steps at once. Returns whether the box was sampled anew (false when the open dialog was
// cancelled). Throws std::exception with the decoder's own description when the picture cannot be
// taken in; the held picture and the box are then left exactly as they were. `held` is owned by
// the main window; before the first intake it holds the built-in sample picture whole.
bool TakePictureIn(Platform& platform, CdlgEx& dialog, HeldPicture& held, MainWindowModel& main,
                   PictureIntake intake);
