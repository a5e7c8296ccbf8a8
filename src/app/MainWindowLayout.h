#pragma once
// The main window's controls: kind, frame, place and size in twips, caption and tool tip.
// The window copies this table onto its widgets; places inside a frame are relative to it.

#include "types/TwipRect.h"

#include <string_view>
#include <vector>

constexpr int kMainOuterWidthTwips = 5775;
constexpr int kMainOuterHeightTwips = 7755;

enum class ControlKind {
    Label,
    CentredLabel,
    Button,
    GraphicalButton,
    Surface,
    Frame,
    Option,
    CheckBox,
    TextBox
};

struct ControlSpec {
    std::string_view name;
    ControlKind kind;
    std::string_view frame; // empty: on the window itself
    TwipRect place;
    std::string_view caption; // caption, text or default text
    std::string_view toolTip;
};

const std::vector<ControlSpec>& MainWindowControls();

// The control of that name; every name used by the window is in the table.
const ControlSpec& MainWindowControl(std::string_view name);

// Preview i (1..16): a 4 x 4 grid, numbered along the rows.
TwipRect PreviewPlace(int index);

// The small number shown just above preview i, so that a palette is found without hovering.
TwipRect PreviewNumberPlace(int index);

// The frame drawn around preview i when it is one of the best two: in the gap around it.
TwipRect PreviewMarkPlace(int index);
inline constexpr int kPreviewMarkLinePixels = 2; // at 100 %

// The line under the "Design View Options" frame that names the picture options in force when they
// are not the defaults, so that a result is never taken for a default one.
inline constexpr TwipRect kPictureOptionsLinePlace = {120, 7470, 5535, 270};
