#pragma once
// The picture options kept between runs: each option under its own key as a whole number. Every
// option is named once, in KeptPictureOptions.cpp, for keeping and restoring alike.

#include "convert/PictureOptions.h"

#include <map>
#include <string>

using KeptOptions = std::map<std::string, int>;

// The options to keep. A chosen square belongs to the picture it was chosen on, so it is kept as
// the whole picture.
KeptOptions KeepPictureOptions(const PictureOptions& options);

// The options kept; an option missing, or kept as a number it cannot take, is at its default.
PictureOptions RestorePictureOptions(const KeptOptions& kept);
