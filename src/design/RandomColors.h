#pragma once
// The random colours a double click gives the background or the divider bars. They last until the
// next refresh; their tooltips outlast it.

#include "design/DesignViewModel.h"
#include "state/Module1.h"

#include <string>

// "R: 12, G: 200, B: 7" for red 12, green 200 and blue 7.
std::string ColorToolTip(int red, int green, int blue);

// Double click on the window or lblToolTipText: red, green, blue drawn in that order.
void RandomBackground(DesignViewModel& view, Module1& module);

// Double click on either bar: both bars take the colour and the tooltip.
void RandomDivider(DesignViewModel& view, Module1& module);
