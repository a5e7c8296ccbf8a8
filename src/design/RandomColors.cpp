/*
 * Draws three random components per colour and stores the colour with a tooltip that spells it
 * out. Each call advances the random sequence in Module1 by three numbers.
 */
#include "design/RandomColors.h"

#include <cmath>

namespace {

struct DrawnColor {
    PackedColor color;
    std::string toolTip;
};

int DrawComponent(Module1& module) {
    // With Rnd from 0 to just below 1 this gives 0 to 255; 0.5 gives 128.
    return static_cast<int>(std::floor(static_cast<double>(module.Rnd()) * 256));
}

DrawnColor DrawColor(Module1& module) {
    // Separate statements fix the order of the draws, which C++ leaves open for function
    // arguments.
    const int red = DrawComponent(module);
    const int green = DrawComponent(module);
    const int blue = DrawComponent(module);
    return {PackColor(red, green, blue), ColorToolTip(red, green, blue)};
}

} // namespace

std::string ColorToolTip(int red, int green, int blue) {
    return "R: " + std::to_string(red) + ", G: " + std::to_string(green) + ", B: " + std::to_string(blue);
}

void RandomBackground(DesignViewModel& view, Module1& module) {
    DrawnColor drawn = DrawColor(module);
    view.background = drawn.color;
    view.backgroundToolTip = std::move(drawn.toolTip);
}

void RandomDivider(DesignViewModel& view, Module1& module) {
    const DrawnColor drawn = DrawColor(module);
    view.lblHorizLine.background = view.lblVertLine.background = drawn.color;
    view.lblHorizLine.toolTip = view.lblVertLine.toolTip = drawn.toolTip;
}
