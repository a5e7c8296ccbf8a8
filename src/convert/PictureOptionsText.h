#pragma once
// The short line that names the picture options in force when they are not the defaults, so that a
// result is never mistaken for a default one.

#include "convert/PictureOptions.h"

#include <string>

// The menu's own words, joined by " · " (UTF-8), e.g. "Square from the middle · Area average ·
// Perceptual · Error diffusion"; empty when every option is at its default. With `speckledShown`
// the results on show come from the speckled conversion, which reads only the sampled box: the
// matching and dithering named are said to be the closest colour's, "Perceptual and Error
// diffusion: used by Closest Color".
std::string PictureOptionsText(const PictureOptions& options, bool speckledShown = false);
