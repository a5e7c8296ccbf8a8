#pragma once
// The display options as one refresh of the Design View uses them: every text box clamped to its
// range and read as a double, the two colours packed.

#include "design/DesignViewOptions.h"
#include "palette/ColorArithmetic.h"

struct DesignSettings {
    double s = 12; // cell side, pixels
    double b = 2;  // gap between cells, pixels
    double f = 7;  // font size of the numbers, points
    PackedColor background = PackColor(30, 30, 30);
    PackedColor divisor = PackColor(255, 0, 0);
    bool numbers = true;
    bool printerFriendly = false;
    bool quarters = true;
    LittleImage little = LittleImage::Solo;
};

// Clamps the boxes in the window's order (the six colour boxes to 0..255, then cell side 1..100,
// gap 0..100, font size 1..100), rewriting only the texts out of range, then reads them.
DesignSettings ReadDesignSettings(DesignViewOptions& options);

// A colour from three box values: each rounded halves to even, then packed.
PackedColor ColorFromValues(double red, double green, double blue);
