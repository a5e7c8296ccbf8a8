#pragma once
// The "Original" box's MouseDown: take a picture in from a file (left button) or the clipboard
// (right button), or sample the held picture again (any other button, and a change of the picture
// options), and paint the box.

#include "app/MainWindowModel.h"
#include "convert/QtGuiHeldPicture.h"
#include "dialogs/CdlgEx.h"
#include "dialogs/QtPlatform.h"

#include <Qt>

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

// Returns whether the box was sampled anew (false when the open dialog was cancelled). Throws
// std::exception with the decoder's own description when the picture cannot be taken in; the held
// picture and the box are then left exactly as they were. `held` is owned by the main window;
// before the first intake it holds the built-in sample picture whole.
bool TakePictureIn(Platform& platform, CdlgEx& dialog, HeldPicture& held, MainWindowModel& main,
                   PictureIntake intake);
