#pragma once
// Colour arithmetic on packed colours.

#include "types/PackedColor.h"

// Plain Euclidean distance in RGB space, in double precision.
double RgbDistance(int r1, int g1, int b1, int r2, int g2, int b2);

// Text colour for a label painted in `color`: each component plus `shift`, modulo 256.
PackedColor ShiftColor(PackedColor color, int shift);
