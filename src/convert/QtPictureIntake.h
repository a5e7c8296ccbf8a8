#pragma once
// The "Original" box's MouseDown: take a picture in from a file (left button) or the clipboard
// (right button), or sample the held picture again (any other button), and paint the box.

#include "app/MainWindowModel.h"

#include <Qt>

struct AppWindows;

// Throws std::exception with the decoder's own description when the picture cannot be taken in;
// the held picture and the box are then left exactly as they were.
void TakePictureIn(AppWindows& app, MainWindowModel& main, Qt::MouseButton button);
