/*
 * Pins the main window's layout table to fixed numbers, so that a changed place, size or caption
 * shows up as a failure. A control is looked up by name through MainWindowControl, a preview by
 * number through PreviewPlace, and no window is built. Lengths are in twips, 1440 to the inch. A
 * control that names a frame is measured from that frame's corner, not from the form's.
 */
#include "app/MainWindowLayout.h"

#include <gtest/gtest.h>

namespace {

// EXPECT lets the loop go on after a difference, so one run lists the controls that moved, by
// name.
TEST(MainWindowLayout, ControlsSitAtTheirPlaces) {
    struct Case {
        const char* name;
        int left, top, width, height;
        const char* caption;
    };
    const Case cases[] = {
        {"lblDate", 120, 120, 4455, 255, "Monday, June 23, 2003.  10:54 AM EST."},
        {"cmdThanks", 4680, 120, 975, 255, "Thanks!"},
        {"picOriginal", 360, 600, 510, 510, ""},
        {"cmdClosest", 240, 1440, 1455, 495, "&Closest Color"},
        {"cmdClosestTwo", 360, 2040, 1215, 495, "&Semi-Random (Speckly)"},
        {"lblBest", 240, 2640, 1455, 735, ""},
        {"frmColorSet", 0, 3600, 2415, 1335, "Colors"},
        {"optVendrickOld", 120, 960, 2055, 255, "Vendrick's Old"},
        {"frmSmallImages", 2760, 3600, 2415, 615, "If tiny image is opened..."},
        {"cmdShowACS", 2520, 4440, 1335, 495, "Show &ACS Form"},
        {"cmdShowPalette", 4080, 4440, 1215, 495, "Show &Palette Form"},
        {"frmDesignViewOptions", 0, 5160, 5295, 2295, "Design View Options"},
    };
    for (const Case& c : cases) {
        const ControlSpec& entry = MainWindowControl(c.name);
        EXPECT_EQ(entry.place.left, c.left) << c.name;
        EXPECT_EQ(entry.place.top, c.top) << c.name;
        EXPECT_EQ(entry.place.width, c.width) << c.name;
        EXPECT_EQ(entry.place.height, c.height) << c.name;
        EXPECT_EQ(entry.caption, c.caption) << c.name;
    }
    EXPECT_EQ(MainWindowControl("picOriginal").toolTip, "Original");
}

// frmSmallImages starts at 2760, 3600 on the form, so optCenter at 1320, 240 inside it stands at
// 4080, 3840 on the form. For the txt entries the caption field holds the box's text.
TEST(MainWindowLayout, OptionsLieInsideTheirFramesAtTheirPlaces) {
    struct Case {
        const char* name;
        const char* frame;
        int left, top;
        const char* text;
    };
    const Case cases[] = {
        {"txtCellSide", "frmDesignViewOptions", 1440, 240, "12"},
        {"txtCellBetween", "frmDesignViewOptions", 1440, 480, "2"},
        {"txtCellFontSize", "frmDesignViewOptions", 1440, 720, "7"},
        {"txtR", "frmDesignViewOptions", 360, 1440, "30"},
        {"txtB", "frmDesignViewOptions", 1320, 1440, "30"},
        {"txtRD", "frmDesignViewOptions", 2400, 1440, "255"},
        {"txtBD", "frmDesignViewOptions", 3360, 1440, "0"},
        {"chkNumbers", "frmDesignViewOptions", 2280, 240, "Numbers"},
        {"chkQuarters", "frmDesignViewOptions", 2280, 720, "Quarters"},
        {"optMix", "frmDesignViewOptions", 4200, 1080, "Mix It Up"},
        {"optACCommunity", "frmColorSet", 120, 240, "Animal Crossing Community"},
        {"optCenter", "frmSmallImages", 1320, 240, "Center it"},
    };
    for (const Case& c : cases) {
        const ControlSpec& entry = MainWindowControl(c.name);
        EXPECT_EQ(entry.frame, c.frame) << c.name;
        EXPECT_EQ(entry.place.left, c.left) << c.name;
        EXPECT_EQ(entry.place.top, c.top) << c.name;
        EXPECT_EQ(entry.caption, c.text) << c.name;
    }
}

// Numbers start at 1 and run along a row before going down, 720 twips apart both ways: preview 4
// is at 2040 + 3 * 720 = 4200, preview 16 has its top at 600 + 3 * 720 = 2760. At 510 wide, a
// preview leaves 210 twips to its neighbour.
TEST(MainWindowLayout, PreviewsFormAFourByFourGrid) {
    EXPECT_EQ(PreviewPlace(1).left, 2040);
    EXPECT_EQ(PreviewPlace(1).top, 600);
    EXPECT_EQ(PreviewPlace(4).left, 4200);
    EXPECT_EQ(PreviewPlace(5).left, 2040);
    EXPECT_EQ(PreviewPlace(5).top, 1320);
    EXPECT_EQ(PreviewPlace(16).left, 4200);
    EXPECT_EQ(PreviewPlace(16).top, 2760);
    EXPECT_EQ(PreviewPlace(10).width, 510);
}

} // namespace
