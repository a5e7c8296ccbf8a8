#pragma once
// The text colour that reads best on a filled box: black or white, whichever contrasts more.

#include "palette/ColorArithmetic.h"

// The contrast ratio of two colours by their relative luminance: 1 (the same) to 21 (black and white).
double ContrastRatio(PackedColor a, PackedColor b);

// Black or white, by the larger contrast ratio against `background`; ties go to black.
PackedColor ContrastTextColor(PackedColor background);

// `color` mixed with white: 0 keeps it, 1 gives white.
PackedColor TowardsWhite(PackedColor color, double amount);
