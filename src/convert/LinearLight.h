#pragma once
// The sRGB transfer curve: 8-bit components to linear light and back. Averages and error diffusion
// work in linear light, where a mix of black and white pixels looks as bright as it measures.

#include <array>

// Linear light 0..1 of every 8-bit sRGB component.
const std::array<float, 256>& LinearFromSrgbTable();

inline float LinearFromSrgb(int component) {
    return LinearFromSrgbTable()[static_cast<unsigned>(component) & 0xFF];
}

// The sRGB value 0..255 of linear light (clamped to 0..1), unrounded.
double SrgbFromLinear(double linear);

// The same from a table with linear interpolation, within 0.001 of it: for the many values error
// diffusion compares.
float SrgbFromLinearQuick(float linear);

// The nearest 8-bit sRGB component of linear light (clamped to 0..1).
int SrgbByteFromLinear(double linear);
