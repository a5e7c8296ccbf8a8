#pragma once
// The model work of RefreshDesignView: styles and places every control of the Design View from
// the shared state and the display options, in the order the window has always done it.

#include "design/DesignSettings.h"
#include "design/DesignViewModel.h"
#include "state/Module1.h"

// The palette chooser's height in pixels for font size f: a combo box grows with its font.
double ChooserHeight(double f);

// Everything after the options are read: the window hidden, its background, the cells (created on
// the first call), the previews, the chooser, the legend, the bars, the tool column, the colour
// selector and the outer size, and what it now shows (ShownPattern); then the window shown again.
// Sizes that come out negative are held at 0.
void LayOutDesignView(DesignViewModel& view, const Module1& module, const DesignSettings& settings);

// After an edit: the background a refresh with the same options would give. Printer friendly, it is
// white while any cell is printed as a numbered white cell, and the typed colour again once none
// is; a change is marked in the view's damage.
void FollowPaperBackground(DesignViewModel& view, const Module1& module);
