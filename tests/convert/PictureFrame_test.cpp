/*
 * Checks how a part of a picture is chosen and sampled, and how the chosen options are put into
 * words. The sampling tests mostly compare two routes to the same Surface: SamplePicture with a
 * frame in its options, and SamplePicture without options on a picture built from just the framed
 * pixels. Frames that do not fit must be refused with the text FrameProblem gives, before the
 * target surface is changed. The text tests compare whole lines, so the order of the parts and
 * their separators count too.
 */
#include "convert/PictureFrame.h"
#include "convert/PictureOptionsText.h"
#include "convert/Sampling.h"

#include "OptionFixtures.h"
#include "PixelFixtures.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(PictureFrame, TheMiddleSquareIsTheLargestCentredOne) {
    struct Case {
        int width, height;
        FrameRect square;
    };
    // The spare length is halved and rounded down, so an odd pixel is left over on the right or at
    // the bottom: for 401 x 300, 101 / 2 gives x = 50, with 51 columns after the square. For 1 x
    // 1000, 999 / 2 gives y = 499.
    const Case cases[] = {
        {400, 300, {50, 0, 300, 300}}, {300, 400, {0, 50, 300, 300}}, {401, 300, {50, 0, 300, 300}},
        {300, 301, {0, 0, 300, 300}},  {64, 64, {0, 0, 64, 64}},      {1, 1000, {0, 499, 1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MiddleSquare(c.width, c.height), c.square) << c.width << " x " << c.height;
    }
}

// A chosen frame is sampled exactly as a picture holding only the framed pixels.
TEST(PictureFrame, AFrameAtEachEdgeAndCornerSamplesThosePixels) {
    const TestPicture picture(100, 80, Varied);
    // The frames on the right and bottom end exactly on the border, such as 60 + 40 = 100, where a
    // bounds check that is off by one would refuse them.
    const FrameRect frames[] = {
        {0, 0, 40, 40},  {60, 0, 40, 40}, {0, 40, 40, 40},  {60, 40, 40, 40}, // corners
        {30, 0, 40, 40}, {0, 20, 40, 40}, {60, 20, 40, 40}, {30, 40, 40, 40}, // edges
        {0, 0, 100, 80}, {99, 79, 1, 1},  {0, 0, 1, 1},     {50, 10, 17, 60}, // whole, single pixels, odd
    };
    for (const FrameRect& f : frames) {
        PictureOptions options;
        options.framing = Framing::ChosenSquare;
        options.chosen = f;
        // Its pixel (x, y) has the colour that the large picture has at (x + f.x, y + f.y), so a
        // frame read from a shifted place gives a different surface.
        const TestPicture cut(f.width, f.height, [&](int x, int y) { return Varied(x + f.x, y + f.y); });
        // The whole picture and the 17 x 60 frame are not square, so stretching and centring have
        // to follow the frame's proportions and not the picture's.
        for (const bool stretch : {false, true}) {
            Surface framed;
            SamplePicture(picture.View(), stretch, options, framed);
            Surface expected;
            SamplePicture(cut.View(), stretch, expected);
            EXPECT_EQ(framed, expected) << f.x << ", " << f.y << " " << f.width << " x " << f.height
                                        << (stretch ? " stretched" : " centred");
        }
    }
}

TEST(PictureFrame, TheMiddleSquareOptionSamplesTheMiddleAndTheDefaultTheWhole) {
    const TestPicture picture(120, 60, Varied);
    // The middle square of 120 x 60 has a side of 60 and starts at (120 - 60) / 2 = 30, hence the
    // shift in x.
    const TestPicture middle(60, 60, [](int x, int y) { return Varied(x + 30, y); });
    PictureOptions options;
    options.framing = Framing::MiddleSquare;
    Surface framed;
    Surface expected;
    SamplePicture(picture.View(), false, options, framed);
    SamplePicture(middle.View(), false, expected);
    EXPECT_EQ(framed, expected);
    // Both surfaces still hold the middle square here; the default options must replace it with
    // the whole picture.
    SamplePicture(picture.View(), false, PictureOptions{}, framed);
    SamplePicture(picture.View(), false, expected);
    EXPECT_EQ(framed, expected);
}

TEST(PictureFrame, AFrameOutsideThePictureIsRefusedSayingWhy) {
    struct Case {
        FrameRect frame;
        const char* message;
    };
    // The first two frames stick out by a single pixel: 61 + 40 = 101 and 41 + 40 = 81. In the one
    // at 2147483000, adding the width of 2000 would overflow a 32-bit int, so a check written as x
    // + width could wrap to a negative number and accept it.
    const Case cases[] = {
        {{61, 0, 40, 40}, "The frame 40 x 40 at 61, 0 does not fit inside the 100 x 80 picture."},
        {{0, 41, 40, 40}, "The frame 40 x 40 at 0, 41 does not fit inside the 100 x 80 picture."},
        {{-1, 0, 10, 10}, "The frame 10 x 10 at -1, 0 does not fit inside the 100 x 80 picture."},
        {{0, 0, 101, 81}, "The frame 101 x 81 at 0, 0 does not fit inside the 100 x 80 picture."},
        {{2147483000, 0, 2000, 10},
         "The frame 2000 x 10 at 2147483000, 0 does not fit inside the 100 x 80 picture."},
        {{5, 5, 0, 3}, "The frame must be at least one pixel wide and high."},
    };
    const TestPicture picture(100, 80, Varied);
    for (const Case& c : cases) {
        EXPECT_EQ(FrameProblem(c.frame, 100, 80), c.message);
        PictureOptions options;
        options.framing = Framing::ChosenSquare;
        options.chosen = c.frame;
        Surface box;
        // A known fill makes any write before the refusal visible in the comparison at the end of
        // the loop.
        box.Fill(7);
        try {
            // Sampling must refuse by itself, with the same text, even when the caller has not
            // asked FrameProblem first.
            SamplePicture(picture.View(), false, options, box);
            ADD_FAILURE() << "no refusal for " << c.message;
        } catch (const std::invalid_argument& refusal) {
            EXPECT_STREQ(refusal.what(), c.message);
        }
        Surface untouched;
        untouched.Fill(7);
        EXPECT_EQ(box, untouched) << "a refused frame leaves the box as it was";
    }
    // A frame that fills the picture fits, and an empty string means there is no problem.
    EXPECT_EQ(FrameProblem({0, 0, 100, 80}, 100, 80), "");
}

TEST(PictureOptionsText, NamesOnlyTheChoicesThatAreNotTheDefaults) {
    // The parts appear in a fixed order: framing, sampling, matching, dithering. Options left at
    // their defaults add neither text nor a separator, so a default set gives an empty line.
    PictureOptions all;
    all.framing = Framing::MiddleSquare;
    all.sampling = Sampling::AreaAverage;
    all.matching = Matching::Perceptual;
    all.dithering = Dithering::ErrorDiffusion;
    EXPECT_EQ(PictureOptionsText(all),
              "Square from the middle \u00B7 Area average \u00B7 Perceptual \u00B7 Error diffusion");
    EXPECT_EQ(PictureOptionsText(PictureOptions{}), "");
    PictureOptions some;
    some.framing = Framing::ChosenSquare;
    some.dithering = Dithering::ErrorDiffusion;
    EXPECT_EQ(PictureOptionsText(some), "Chosen square \u00B7 Error diffusion");
    PictureOptions one;
    one.matching = Matching::Perceptual;
    EXPECT_EQ(PictureOptionsText(one), "Perceptual");
    PictureOptions art;
    art.sampling = Sampling::PixelArt;
    // The cleanup value itself does not appear in the text, only that cleaning up is on.
    art.cleanup = 2;
    EXPECT_EQ(PictureOptionsText(art), "Pixel art \u00B7 Clean up stray cells");
    // Starts as a chosen square with error diffusion; the steps below change this one object in
    // turn, so each expectation builds on the ones before.
    PictureOptions strengths = some;
    EXPECT_EQ(PictureOptionsText(strengths), "Chosen square \u00B7 Error diffusion") << "Medium, the default";
    strengths.ditherStrength = kLightDitherStrength;
    EXPECT_EQ(PictureOptionsText(strengths), "Chosen square \u00B7 Error diffusion, light");
    strengths.ditherStrength = kFullDitherStrength;
    EXPECT_EQ(PictureOptionsText(strengths), "Chosen square \u00B7 Error diffusion, full");
    // A strength without a name of its own is shown as a number.
    strengths.ditherStrength = 30;
    EXPECT_EQ(PictureOptionsText(strengths), "Chosen square \u00B7 Error diffusion, strength 30");
    // The strength is still 30 here but must no longer be mentioned.
    strengths.dithering = Dithering::None;
    EXPECT_EQ(PictureOptionsText(strengths), "Chosen square") << "no strength without diffusion";
}

// Under speckled results the line never names matching or dithering as if they were in use.
TEST(PictureOptionsText, SaysWhatTheSpeckledConversionPassesBy) {
    const PictureOptions all = EveryOptionChanged();
    const PictureOptions diffusion = OptionsOf(Framing::WholePicture, Sampling::SamplePoints,
                                               Matching::RgbDistance, Dithering::ErrorDiffusion);
    const PictureOptions framed =
        OptionsOf(Framing::ChosenSquare, Sampling::SamplePoints, Matching::Perceptual);
    const PictureOptions sampled = OptionsOf(Framing::WholePicture, Sampling::AreaAverage);
    // Matching and dithering move to the end of the line and share one note, joined by "and" when
    // both are set. Framing, sampling and cleanup are listed as usual, and without matching or
    // dithering the note is absent.
    const std::pair<PictureOptions, const char*> cases[] = {
        {all, "Square from the middle \u00B7 Area average \u00B7 Clean up stray cells \u00B7 Perceptual and "
              "Error diffusion, light: used by Closest Color"},
        {diffusion, "Error diffusion: used by Closest Color"},
        {framed, "Chosen square \u00B7 Perceptual: used by Closest Color"},
        {sampled, "Area average"},
        {PictureOptions{}, ""},
    };
    for (const auto& [options, text] : cases) {
        // The second argument selects the wording for speckled results; the calls in the test
        // above leave it out.
        EXPECT_EQ(PictureOptionsText(options, true), text);
    }
}

} // namespace
