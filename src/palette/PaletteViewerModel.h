#pragma once
// The palette viewer's rules: its fixed controls, and the 240 colour labels lblColor(0..239), one per
// (palette, colour), each with its place, colours, caption, border and tool tip. The window copies
// this onto the screen; a double click on a label toggles whether conversion may use that colour.

#include "palette/ColorSets.h"
#include "types/TwipRect.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr int kPaletteViewerWidthTwips = 11055;
constexpr int kPaletteViewerHeightTwips = 8475;
constexpr int kColorLabelCount = 240;

// Label font; where the face is missing a sans-serif stands in for it.
inline constexpr const char* kColorLabelFontFamily = "MS Sans Serif";
constexpr double kColorLabelFontPoints = 8.25;

// lblColor(0), the one label laid out in the window; the rest are placed relative to it.
constexpr TwipRect kFirstColorLabelPlace{600, 2040, 495, 255};
constexpr int kColorLabelColumnStep = 600; // from one palette to the next
constexpr int kColorLabelRowStep = 360;    // from one colour to the next

// The viewer's other controls: the button, the two headings and the column and row numbers.
struct PaletteViewerControl {
    std::string name;
    bool isButton = false;
    bool centred = false; // centred text on a transparent ground
    TwipRect place;
    std::string caption;
};
const std::vector<PaletteViewerControl>& PaletteViewerControls();

// Index arithmetic of the control array, palette by palette.
constexpr int ColorLabelIndex(int palette, int color) {
    return 15 * (palette - 1) + (color - 1);
}
constexpr int ColorOfLabel(int index) {
    return index % 15 + 1;
}
constexpr int PaletteOfLabel(int index) {
    return index / 15 + 1;
}

// The line round an excluded colour: one plain dark colour that stands out from every palette
// colour's label, whatever its text colour.
constexpr PackedColor kExcludedBorderColor = PackColor(0, 0, 0);

struct ColorLabel {
    TwipRect place = kFirstColorLabelPlace;
    PackedColor backColor = 0;
    PackedColor foreColor = 0;
    bool visible = false;
    std::string caption; // "NULL" while the colour is excluded
    bool border = false; // a single line while the colour is excluded
    std::string toolTip;
    bool operator==(const ColorLabel& other) const;
};

struct PaletteViewerModel {
    // A freshly loaded window holds only element 0; the first ShowPaletteViewer creates the rest.
    std::vector<ColorLabel> lblColor = std::vector<ColorLabel>(1);
};

// "Palette 3, Color 12, RGB value (140,0,189)".
std::string ColorLabelToolTip(const ColorTables& colors, int palette, int color);

// The core of ShowPaletteViewer: creates the missing labels once, then refills all 240 from the
// colour set in force and from which colours conversion may use.
void FillPaletteViewer(PaletteViewerModel& viewer, const ColorTables& colors, const ColorValidTable& valid);

// A double click on lblColor(index): flips `valid` for its colour and marks the label to match.
// Nothing else changes.
void ToggleColorLabel(PaletteViewerModel& viewer, ColorValidTable& valid, int index);

// "&Make All Valid", before the viewer is refilled: every colour usable again.
void MakeAllColorsValid(ColorValidTable& valid);

// The label under a point given in twips from the window's top-left corner, found by arithmetic;
// nothing between labels, outside the grid or on a label not yet created.
std::optional<int> ColorLabelAt(const PaletteViewerModel& viewer, int xTwips, int yTwips);
