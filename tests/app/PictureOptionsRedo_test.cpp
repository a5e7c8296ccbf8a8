/*
 * Checks that a changed picture option samples the box again and repeats whichever conversion is
 * on show. The tests change the options in the model, call SampleAndRedo and compare the box and
 * the converted table with ones worked out directly. They also cover a square that lies outside
 * the picture, and dropping that square when a new picture comes.
 */
#include "app/PictureOptionsRedo.h"

#include "../convert/ConvertingFixture.h"
#include "../convert/PixelFixtures.h"
#include "convert/Sampling.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// The random sequence both programs start with.
const std::vector<float> kRandom = {0.3f, 0.9f, 0.6f};

TEST(PictureOptionsRedo, NeedsTheFullPictureOnlyForAFrameOrAreaAveraging) {
    PictureOptions options;
    EXPECT_FALSE(NeedsFullPicture(options));
    options.matching = Matching::Perceptual;
    options.dithering = Dithering::ErrorDiffusion;
    // Matching and dithering work on the box once it is sampled, so these two leave the answer
    // false.
    EXPECT_FALSE(NeedsFullPicture(options));
    options.sampling = Sampling::AreaAverage;
    EXPECT_TRUE(NeedsFullPicture(options));
    // Back to the defaults, so that area averaging is gone and the framing alone has to give the
    // true below.
    options = {};
    options.framing = Framing::MiddleSquare;
    EXPECT_TRUE(NeedsFullPicture(options));
}

TEST(PictureOptionsRedo, SamplingAgainRedoesTheConversionShownWithTheOptions) {
    const TestPicture picture(120, 80, Varied);
    Converting program(kRandom);
    // Nothing shown yet: the box is sampled, no conversion runs.
    program.main.Picture.framing = Framing::MiddleSquare;
    SampleAndRedo(program.module, program.main, picture.View());
    EXPECT_FALSE(program.main.HasPaletteError);
    Surface middle;
    SamplePicture(picture.View(), false, program.main.Picture, middle);
    EXPECT_EQ(program.main.Original, middle);

    ConvertClosestShown(program.module, program.main);
    EXPECT_EQ(program.main.Shown, ShownConversion::Closest);
    program.main.Picture.matching = Matching::Perceptual;
    program.main.Picture.sampling = Sampling::AreaAverage;
    int previews = 0;
    SampleAndRedo(program.module, program.main, picture.View(), [&](int) { ++previews; });
    // The callback ran once for each of the 16 palettes, so the redo reports previews as a first
    // conversion would.
    EXPECT_EQ(previews, 16);

    Converting expected(kRandom);
    expected.main.Picture = program.main.Picture;
    SamplePicture(picture.View(), false, expected.main.Picture, expected.main.Original);
    ConvertClosest(expected.module, expected.main, expected.main.Picture);
    EXPECT_EQ(program.main.Original, expected.main.Original);
    EXPECT_EQ(program.main.Converted, expected.main.Converted);
    EXPECT_EQ(program.main.BestText, expected.main.BestText);

    // The speckled results are redone speckled, with the next random numbers (three in turn, so each
    // cell draws another).
    ConvertSpeckledShown(program.module, program.main);
    // A copy, because the redo writes its results into the same Converted.
    const ConvertedTable first = program.main.Converted;
    EXPECT_EQ(program.main.Shown, ShownConversion::Speckled);
    SampleAndRedo(program.module, program.main, picture.View());
    EXPECT_EQ(program.main.Shown, ShownConversion::Speckled);
    EXPECT_NE(program.main.Converted, first);
}

TEST(PictureOptionsRedo, AChosenSquareThatDoesNotFitChangesNothingAndANewPictureForgetsIt) {
    const TestPicture picture(50, 40, Varied);
    Converting program(kRandom);
    program.main.Picture.framing = Framing::ChosenSquare;
    // The square starts at 30 and is 30 wide, so it would end at 60 in a picture 50 wide. Its
    // height fits: 0 + 30 is within 40.
    program.main.Picture.chosen = FrameRect{30, 0, 30, 30};
    program.main.Original.Fill(7);
    EXPECT_THROW(SampleAndRedo(program.module, program.main, picture.View()), std::invalid_argument);
    Surface untouched;
    untouched.Fill(7);
    EXPECT_EQ(program.main.Original, untouched);

    EXPECT_TRUE(ForgetChosenSquare(program.main.Picture));
    EXPECT_EQ(program.main.Picture.framing, Framing::WholePicture);
    EXPECT_FALSE(program.main.Picture.chosen.has_value());
    // Nothing is left to forget, so the second call reports no change.
    EXPECT_FALSE(ForgetChosenSquare(program.main.Picture));
    program.main.Picture.framing = Framing::MiddleSquare;
    EXPECT_FALSE(ForgetChosenSquare(program.main.Picture)); // the middle square fits any picture
    EXPECT_EQ(program.main.Picture.framing, Framing::MiddleSquare);
}

} // namespace
