#pragma once
// The short line that names the picture options in force when they are not the defaults, so that a
// result is never mistaken for a default one.

#include "convert/PictureOptions.h"

#include <string>

// The menu's own words, joined by " · " (UTF-8), e.g. "Square from the middle · Area average ·
// Perceptual · Error diffusion"; empty when every option is at its default.
std::string PictureOptionsText(const PictureOptions& options);
