/*
 * Holds the main window's geometry in twips. The named controls come from one table, while the
 * sixteen previews are computed from their index. A preview's number and mark are derived from its
 * place, so moving the grid moves both with it. The table lists each frame before the controls
 * that name it, so a single pass in table order can make a parent before its children.
 */
#include "app/MainWindowLayout.h"

#include <cassert>
#include <stdexcept>
#include <string>

// The index splits into column (index - 1) % 4 and row (index - 1) / 4: preview 7 is column 2, row
// 1, so left 3480 and top 1320. Neighbours start 720 twips apart and are 510 wide, which leaves
// gaps of 210 twips. The caller has to keep the index within 1 to 16, since the arrays are read
// straight from it.
TwipRect PreviewPlace(int index) {
    assert(index >= 1 && index <= 16);
    constexpr int kLefts[4] = {2040, 2760, 3480, 4200};
    constexpr int kTops[4] = {600, 1320, 2040, 2760};
    return {kLefts[(index - 1) % 4], kTops[(index - 1) / 4], 510, 510};
}

// At 15 twips a pixel the number is 13 pixels high and ends at its preview's top edge, one pixel
// short of filling the gap. Preview 5 gives a top of 1320 - 195 = 1125, while preview 1 above it
// ends at 1110. A taller number would run into the preview above.
TwipRect PreviewNumberPlace(int index) {
    // The 14-pixel gap above each preview row holds it; the first row has the date stamp further up.
    constexpr int kHeight = 195;
    const TwipRect preview = PreviewPlace(index);
    return {preview.left, preview.top - kHeight, preview.width, kHeight};
}

TwipRect PreviewMarkPlace(int index) {
    constexpr int kAround = 30; // 2 pixels at 100 %: in the 14-pixel gaps, clear of the numbers
    const TwipRect preview = PreviewPlace(index);
    // Width and height gain the margin twice, once for each side. Preview 1 gives left 2010, top
    // 570 and a size of 570 by 570, and the mark of preview 2 starts 150 twips further right, so
    // two marked neighbours do not touch.
    return {preview.left - kAround, preview.top - kAround, preview.width + 2 * kAround,
            preview.height + 2 * kAround};
}

const std::vector<ControlSpec>& MainWindowControls() {
    using K = ControlKind;
    // Built on the first call and kept until the program ends, so references to entries stay
    // valid, and the string views point at literals that live as long. To find a framed control on
    // the window, add its frame's place: txtR at 360, 1440 lies at 360, 6600, as its frame starts
    // at 0, 5160. That frame ends at 7455 and kPictureOptionsLinePlace starts at 7470, so a taller
    // frame would run into the line.
    static const std::vector<ControlSpec> kControls = {
        {"lblDate", K::CentredLabel, "", {120, 120, 4455, 255}, "Monday, June 23, 2003.  10:54 AM EST.", ""},
        {"cmdThanks", K::Button, "", {4680, 120, 975, 255}, "Thanks!", ""},
        {"picOriginal", K::Surface, "", {360, 600, 510, 510}, "", "Original"},
        {"cmdClosest", K::GraphicalButton, "", {240, 1440, 1455, 495}, "&Closest Color", ""},
        {"cmdClosestTwo", K::GraphicalButton, "", {360, 2040, 1215, 495}, "&Semi-Random (Speckly)", ""},
        {"lblBest", K::CentredLabel, "", {240, 2640, 1455, 735}, "", ""},
        {"frmColorSet", K::Frame, "", {0, 3600, 2415, 1335}, "Colors", ""},
        {"optACCommunity", K::Option, "frmColorSet", {120, 240, 2250, 195}, "Animal Crossing Community", ""},
        {"optVendrickNew", K::Option, "frmColorSet", {120, 480, 2055, 195}, "Vendrick's New", ""},
        {"optOrvane", K::Option, "frmColorSet", {120, 720, 1695, 255}, "Orvane's", ""},
        {"optVendrickOld", K::Option, "frmColorSet", {120, 960, 2055, 255}, "Vendrick's Old", ""},
        {"frmSmallImages", K::Frame, "", {2760, 3600, 2415, 615}, "If tiny image is opened...", ""},
        {"optStretch", K::Option, "frmSmallImages", {120, 240, 1095, 255}, "Stretch it", ""},
        {"optCenter", K::Option, "frmSmallImages", {1320, 240, 975, 255}, "Center it", ""},
        {"cmdShowACS", K::Button, "", {2520, 4440, 1335, 495}, "Show &ACS Form", ""},
        {"cmdShowPalette", K::Button, "", {4080, 4440, 1215, 495}, "Show &Palette Form", ""},
        {"frmDesignViewOptions", K::Frame, "", {0, 5160, 5295, 2295}, "Design View Options", ""},
        {"lblCellSide", K::Label, "frmDesignViewOptions", {120, 270, 1275, 255}, "Cell Side:", ""},
        {"txtCellSide", K::TextBox, "frmDesignViewOptions", {1440, 240, 495, 255}, "12", ""},
        {"lblCellBetween", K::Label, "frmDesignViewOptions", {120, 510, 1275, 255}, "Between Cells:", ""},
        {"txtCellBetween", K::TextBox, "frmDesignViewOptions", {1440, 480, 495, 255}, "2", ""},
        {"lblCellFontSize", K::Label, "frmDesignViewOptions", {120, 750, 1275, 255}, "Cell Font Size:", ""},
        {"txtCellFontSize", K::TextBox, "frmDesignViewOptions", {1440, 720, 495, 255}, "7", ""},
        {"lblBackground", K::Label, "frmDesignViewOptions", {360, 1200, 1575, 255}, "Background Color:", ""},
        {"txtR", K::TextBox, "frmDesignViewOptions", {360, 1440, 435, 255}, "30", ""},
        {"txtG", K::TextBox, "frmDesignViewOptions", {840, 1440, 435, 255}, "30", ""},
        {"txtB", K::TextBox, "frmDesignViewOptions", {1320, 1440, 435, 255}, "30", ""},
        {"lblR", K::CentredLabel, "frmDesignViewOptions", {360, 1725, 435, 255}, "R", ""},
        {"lblG", K::CentredLabel, "frmDesignViewOptions", {840, 1725, 435, 255}, "G", ""},
        {"lblB", K::CentredLabel, "frmDesignViewOptions", {1320, 1725, 435, 255}, "B", ""},
        {"lblDivisor", K::Label, "frmDesignViewOptions", {2400, 1200, 1575, 255}, "Divisor Color:", ""},
        {"txtRD", K::TextBox, "frmDesignViewOptions", {2400, 1440, 435, 255}, "255", ""},
        {"txtGD", K::TextBox, "frmDesignViewOptions", {2880, 1440, 435, 255}, "0", ""},
        {"txtBD", K::TextBox, "frmDesignViewOptions", {3360, 1440, 435, 255}, "0", ""},
        {"lblRD", K::CentredLabel, "frmDesignViewOptions", {2400, 1725, 435, 255}, "R", ""},
        {"lblGD", K::CentredLabel, "frmDesignViewOptions", {2880, 1725, 435, 255}, "G", ""},
        {"lblBD", K::CentredLabel, "frmDesignViewOptions", {3360, 1725, 435, 255}, "B", ""},
        {"chkNumbers", K::CheckBox, "frmDesignViewOptions", {2280, 240, 1575, 255}, "Numbers", ""},
        {"chkPrinterFriendly",
         K::CheckBox,
         "frmDesignViewOptions",
         {2280, 480, 1575, 255},
         "Printer Friendly",
         ""},
        {"chkQuarters", K::CheckBox, "frmDesignViewOptions", {2280, 720, 1575, 255}, "Quarters", ""},
        {"lblLittleImage", K::Label, "frmDesignViewOptions", {4200, 360, 1005, 255}, "Little Image:", ""},
        {"optSolo", K::Option, "frmDesignViewOptions", {4200, 600, 975, 255}, "Solo", ""},
        {"optFour", K::Option, "frmDesignViewOptions", {4200, 840, 975, 255}, "Four", ""},
        {"optMix", K::Option, "frmDesignViewOptions", {4200, 1080, 975, 255}, "Mix It Up", ""},
    };
    return kControls;
}

const ControlSpec& MainWindowControl(std::string_view name) {
    // The match is exact, including case. The names in the table are all different, and a new
    // entry must keep it so, because the first match wins.
    for (const ControlSpec& entry : MainWindowControls()) {
        if (entry.name == name) {
            return entry;
        }
    }
    // A reference has no way to say "not found", so a misspelt name throws. The name is copied
    // into a std::string because a string_view cannot be appended to a literal.
    throw std::out_of_range("no main window control named " + std::string(name));
}
