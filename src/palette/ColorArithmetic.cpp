/*
 * Measures how far apart two colours are and shifts the components of a packed colour, keeping no
 * state.
 */
#include "palette/ColorArithmetic.h"

#include <cmath>

double RgbDistance(int r1, int g1, int b1, int r2, int g2, int b2) {
    const double dr = r1 - r2;
    const double dg = g1 - g2;
    const double db = b1 - b2;
    return std::sqrt(dr * dr + dg * dg + db * db);
}

// Splits blue * 65536 + green * 256 + red; a shift of 128 turns a component of 200 into 72.
PackedColor ShiftColor(PackedColor color, int shift) {
    const int blue = color / 65536;
    const int green = (color - 65536 * blue) / 256;
    const int red = color - 65536 * blue - 256 * green;
    return PackColor((red + shift) % 256, (green + shift) % 256, (blue + shift) % 256);
}
