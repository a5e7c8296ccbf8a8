#pragma once
// CIELAB under D65, the space in which colour differences are measured as the eye sees them.

#include "palette/ColorArithmetic.h"

#include <cstddef>

struct Lab {
    double L = 0.0;
    double a = 0.0;
    double b = 0.0;
};

// 8-bit sRGB colours to CIELAB (D65) through Little CMS: its sRGB profile into its D50 connection
// space, adapted to D65 by Bradford.
void LabFromSrgb(const Rgb* colors, Lab* labs, std::size_t count);
Lab LabFromSrgb(const Rgb& color);

// Linear-light sRGB components (0..1) to CIELAB (D65) by the textbook formulas, for values that are
// not 8-bit colours (error diffusion); agrees with LabFromSrgb to well under 0.01.
Lab LabFromLinear(double red, double green, double blue);
