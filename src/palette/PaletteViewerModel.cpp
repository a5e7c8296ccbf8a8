/*
 * Keeps the viewer's grid of colour labels in step with two tables: one with the colours of every
 * palette, one with a usable flag per colour. A fill creates the labels that do not exist yet and
 * rewrites the grid from both tables; a double click then changes one flag and that label's mark.
 * Hit testing turns a point back into a label index with the same steps that placed the labels.
 * Both tables are addressed (colour, palette), while the helpers here take the palette first.
 */
#include "palette/PaletteViewerModel.h"

#include "palette/ColorArithmetic.h"

#include <cassert>
#include <tuple>

namespace {

constexpr const char* kExcludedCaption = "NULL";

bool IsUsable(const ColorValidTable& valid, int palette, int color) {
    return valid(color, palette) != 0;
}

// Filling and toggling both go through here, so caption and border cannot disagree about a colour.
void MarkValidity(ColorLabel& label, bool usable) {
    label.caption = usable ? "" : kExcludedCaption;
    label.border = !usable;
}

} // namespace

bool ColorLabel::operator==(const ColorLabel& other) const {
    const auto placeOf = [](const TwipRect& r) { return std::tie(r.left, r.top, r.width, r.height); };
    return placeOf(place) == placeOf(other.place) && backColor == other.backColor &&
           foreColor == other.foreColor && visible == other.visible && caption == other.caption &&
           border == other.border && toolTip == other.toolTip;
}

const std::vector<PaletteViewerControl>& PaletteViewerControls() {
    // Built on the first call and then kept, so the returned reference stays valid for later
    // callers.
    static const std::vector<PaletteViewerControl> kControls = [] {
        std::vector<PaletteViewerControl> controls = {
            {"cmdRevalid", true, false, {6360, 360, 1215, 495}, "&Make All Valid"},
            {"lblPaletteHeading", false, false, {4680, 960, 615, 255}, "Palette"},
            {"lblColorHeading", false, false, {0, 1560, 495, 255}, "Color"},
        };
        // Number n shares its left edge with the labels of palette n: 600 for 1, 9600 for 16.
        for (int n = 1; n <= 16; ++n) {
            controls.push_back({"lblPaletteNumber" + std::to_string(n),
                                false,
                                true,
                                {600 * n, 1800, 495, 255},
                                std::to_string(n)});
        }
        // Number n shares its top with the labels of colour n: 2040 for 1, 7080 for 15.
        for (int n = 1; n <= 15; ++n) {
            controls.push_back({"lblColorNumber" + std::to_string(n),
                                false,
                                true,
                                {120, 2040 + 360 * (n - 1), 495, 255},
                                std::to_string(n)});
        }
        return controls;
    }();
    return kControls;
}

std::string ColorLabelToolTip(const ColorTables& colors, int palette, int color) {
    return "Palette " + std::to_string(palette) + ", Color " + std::to_string(color) + ", RGB value (" +
           std::to_string(colors.PaletteRed(color, palette)) + "," +
           std::to_string(colors.PaletteGreen(color, palette)) + "," +
           std::to_string(colors.PaletteBlue(color, palette)) + ")";
}

void FillPaletteViewer(PaletteViewerModel& viewer, const ColorTables& colors, const ColorValidTable& valid) {
    // Only a freshly loaded window lacks the run-time labels; a built grid is never extended again.
    if (viewer.lblColor.size() < 5) {
        // New labels start as copies of the first and so take its size; the loop below sets only
        // their left and top.
        viewer.lblColor.resize(kColorLabelCount, viewer.lblColor.front());
    }
    const ColorLabel& first = viewer.lblColor.front();
    // Label 0 gets an offset of zero in the loop, so refilling does not shift the grid.
    const int left0 = first.place.left;
    const int top0 = first.place.top;
    for (int p = 1; p <= 16; ++p) {
        for (int c = 1; c <= 15; ++c) {
            ColorLabel& label = viewer.lblColor[static_cast<std::size_t>(ColorLabelIndex(p, c))];
            label.place.left = left0 + kColorLabelColumnStep * (p - 1);
            label.place.top = top0 + kColorLabelRowStep * (c - 1);
            label.backColor = colors.PaletteColors(c, p);
            label.visible = true;
            label.foreColor = ShiftColor(colors.PaletteColors(c, p), 100);
            label.toolTip = ColorLabelToolTip(colors, p, c);
            MarkValidity(label, IsUsable(valid, p, c));
        }
    }
}

void ToggleColorLabel(PaletteViewerModel& viewer, ColorValidTable& valid, int index) {
    assert(index >= 0 && index < static_cast<int>(viewer.lblColor.size()));
    // Inverse of ColorLabelIndex: index 37 gives colour 37 % 15 + 1 = 8 and palette 37 / 15 + 1 =
    // 3.
    const int c = ColorOfLabel(index);
    const int p = PaletteOfLabel(index);
    std::int16_t& usable = valid(c, p);
    // The reference writes straight into the table: -1 becomes 0, and 0 becomes -1.
    usable = usable == -1 ? 0 : -1;
    MarkValidity(viewer.lblColor[static_cast<std::size_t>(index)], usable != 0);
}

// Touches the table alone; the labels keep their old marks until the next FillPaletteViewer.
void MakeAllColorsValid(ColorValidTable& valid) {
    for (int p = 1; p <= 16; ++p) {
        for (int c = 1; c <= 15; ++c) {
            valid(c, p) = -1;
        }
    }
}

std::optional<int> ColorLabelAt(const PaletteViewerModel& viewer, int xTwips, int yTwips) {
    const TwipRect& first = viewer.lblColor.front().place;
    const int dx = xTwips - first.left;
    const int dy = yTwips - first.top;
    // Must precede the division, which truncates towards zero: a dx of -1 would otherwise land in
    // column 0.
    if (dx < 0 || dy < 0) {
        return std::nullopt;
    }
    const int column = dx / kColorLabelColumnStep;
    const int row = dy / kColorLabelRowStep;
    // The remainders reject the gaps between labels. Point (1250, 2450) gives dx 650 and dy 410,
    // so column 1, row 1 and remainders 50 and 50: a hit on index 16.
    if (column >= 16 || row >= 15 || dx % kColorLabelColumnStep >= first.width ||
        dy % kColorLabelRowStep >= first.height) {
        return std::nullopt;
    }
    const int index = ColorLabelIndex(column + 1, row + 1);
    // Before the first fill only label 0 exists and it is invisible, so no point hits anything.
    if (index >= static_cast<int>(viewer.lblColor.size()) ||
        !viewer.lblColor[static_cast<std::size_t>(index)].visible) {
        return std::nullopt;
    }
    return index;
}
