/*
 * Checks two kinds of status text: the hint for a control, looked up by the control's name, and
 * the sentence that reports a finished conversion.
 */
#include "app/StatusText.h"

#include <gtest/gtest.h>

namespace {

TEST(StatusText, EachClickableControlSaysWhatItsButtonsDo) {
    struct Case {
        const char* control;
        const char* hint;
    };
    // The number after picTureD has to be 0 to 16 and end the name, so 17, a bare prefix and 1x
    // get an empty hint, as the last two controls do.
    const Case cases[] = {
        {"picTureD0", "Click to open a picture, right-click to paste one, middle-click to sample it again"},
        {"picTureD1", "Click to open palette 1 in the Design View, right-click to copy it"},
        {"picTureD7", "Click to open palette 7 in the Design View, right-click to copy it"},
        {"picTureD16", "Click to open palette 16 in the Design View, right-click to copy it"},
        {"picTureD17", ""},
        {"picTureD", ""},
        {"picTureD1x", ""},
        {"cmdClosest", "Convert the picture into all 16 palettes with the closest colours"},
        {"lblDate", ""},
        {"txtCellSide", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PointerHint(c.control), c.hint) << c.control;
    }
}

TEST(StatusText, AConversionNamesItsTwoBestPalettes) {
    EXPECT_EQ(ConversionDoneText(ConversionKind::Closest, {5, 8}),
              "Converted in all 16 palettes: best 5, then 8");
    // The pair is best first and keeps that order, not numeric order: 16 comes before 1.
    EXPECT_EQ(ConversionDoneText(ConversionKind::SemiRandom, {16, 1}),
              "Converted semi-randomly in all 16 palettes: best 16, then 1");
    // The run count is an optional third argument; without it the text ends after the palettes.
    EXPECT_EQ(ConversionDoneText(ConversionKind::Closest, {5, 8}, 412),
              "Converted in all 16 palettes: best 5, then 8 \u00B7 412 colour runs");
}

} // namespace
