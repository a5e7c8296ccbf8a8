/*
 * Compares colours by relative luminance to choose readable text, and lightens colours by mixing
 * each component with white.
 */
#include "sheet/ContrastText.h"

#include "convert/LinearLight.h"

#include <algorithm>
#include <cmath>

namespace {

// Goes the given share of the way to 255: 100 with 0.5 gives 177.5, rounded to 178.
int Mix(int component, double amount) {
    return static_cast<int>(std::lround(component + (255 - component) * amount));
}

// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
double RelativeLuminance(PackedColor color) {
    const Rgb c = SplitColor(color);
    return 0.2126 * LinearFromSrgb(c.red) + 0.7152 * LinearFromSrgb(c.green) +
           0.0722 * LinearFromSrgb(c.blue);
}

} // namespace

double ContrastRatio(PackedColor a, PackedColor b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // The lighter colour goes on top, so argument order does not matter.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

PackedColor ContrastTextColor(PackedColor background) {
    const double l = RelativeLuminance(background);
    // ContrastRatio with black's luminance 0 and white's 1 filled in; black wins from about 0.18
    // upwards.
    const double withBlack = (l + 0.05) / 0.05;
    const double withWhite = 1.05 / (l + 0.05);
    return withBlack >= withWhite ? kBlack : kWhite;
}

PackedColor TowardsWhite(PackedColor color, double amount) {
    const Rgb c = SplitColor(color);
    return PackColor(Mix(c.red, amount), Mix(c.green, amount), Mix(c.blue, amount));
}
