/*
 * Checks, without a window, how picture options bear on the main window's results: which options
 * need the full picture, which changes the shown conversion reads, and what sampling again redoes.
 * A Converting program supplies the module and the main window's model. SampleAgain then samples a
 * test picture into that model and redoes the conversion recorded in Shown. Expected results come
 * from sampling or converting separately with the same options, so a step left out of the redo
 * shows as a difference.
 */
#include "app/MainWindowConversion.h"

#include "../convert/ConvertingFixture.h"
#include "../convert/PixelFixtures.h"
#include "convert/Sampling.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// The random sequence both programs start with.
const std::vector<float> kRandom = {0.3f, 0.9f, 0.6f};

// What the main window does after a change of the picture options: the box sampled again with them
// (nothing changes when that throws), then the results shown redone.
void SampleAgain(Converting& program, const TestPicture& picture, const PreviewPainted& painted = {}) {
    // Sampling goes into a local box because SamplePicture may throw; Original is assigned only
    // once it has succeeded. The redo comes last, since it converts what Original then holds.
    Surface box;
    SamplePicture(picture.View(), program.main.StretchSmallPictures, program.main.Picture, box);
    program.main.Original = box;
    RedoShownConversion(program.module, program.main, painted);
}

TEST(MainWindowConversion, NeedsTheFullPictureOnlyForAFrameOrAreaAveraging) {
    PictureOptions options;
    EXPECT_FALSE(NeedsFullPicture(options));
    // Matching and dithering concern how sampled cells are turned into palette colours, so even
    // both together do not call for the full picture.
    options.matching = Matching::Perceptual;
    options.dithering = Dithering::ErrorDiffusion;
    EXPECT_FALSE(NeedsFullPicture(options));
    options.sampling = Sampling::AreaAverage;
    EXPECT_TRUE(NeedsFullPicture(options));
    // Back to the defaults, or the area averaging set above would hide whether the framing counts
    // by itself.
    options = {};
    options.framing = Framing::MiddleSquare;
    EXPECT_TRUE(NeedsFullPicture(options));
}

// Only a change the conversion shown reads can change its results.
TEST(MainWindowConversion, AChangeCountsOnlyWhereTheConversionShownReadsIt) {
    // `closest` and `speckled` are the answers expected while that conversion is the one shown.
    // The speckled one ignores matching, dithering and strength.
    struct Case {
        const char* what;
        void (*change)(PictureOptions&);
        bool closest;
        bool speckled;
    };
    const Case cases[] = {
        {"framing", [](PictureOptions& o) { o.framing = Framing::MiddleSquare; }, true, true},
        {"a chosen square moved",
         [](PictureOptions& o) {
             // The framing is already ChosenSquare in the options before the change, so only the
             // rectangle differs: the comparison must look at the square itself and not just at
             // the kind of framing.
             o.framing = Framing::ChosenSquare;
             o.chosen = FrameRect{1, 2, 30, 30};
         },
         true, true},
        {"sampling", [](PictureOptions& o) { o.sampling = Sampling::AreaAverage; }, true, true},
        {"matching", [](PictureOptions& o) { o.matching = Matching::Perceptual; }, true, false},
        {"dithering", [](PictureOptions& o) { o.dithering = Dithering::ErrorDiffusion; }, true, false},
        {"the strength, without diffusion", [](PictureOptions& o) { o.ditherStrength = kFullDitherStrength; },
         false, false},
        {"the strength, with diffusion",
         [](PictureOptions& o) {
             // The strength matters only once diffusion is on, whereas the row above changes it
             // alone and expects no effect.
             o.dithering = Dithering::ErrorDiffusion;
             o.ditherStrength = kFullDitherStrength;
         },
         true, false},
        {"the clean-up", [](PictureOptions& o) { o.cleanup = 2; }, true, true},
        {"pixel art", [](PictureOptions& o) { o.sampling = Sampling::PixelArt; }, true, true},
        {"nothing", [](PictureOptions&) {}, false, false},
    };
    for (const Case& c : cases) {
        MainWindowModel main;
        PictureOptions before;
        // Every case starts from a chosen square at (0, 0), which gives the moved square something
        // to differ from.
        before.framing = Framing::ChosenSquare;
        before.chosen = FrameRect{0, 0, 30, 30};
        main.Picture = before;
        c.change(main.Picture);
        // With no conversion shown there is nothing to redo, so no change counts, whatever it is.
        main.Shown = ShownConversion::None;
        EXPECT_FALSE(ShownConversionReadsChange(main, before)) << c.what;
        main.Shown = ShownConversion::Closest;
        EXPECT_EQ(ShownConversionReadsChange(main, before), c.closest) << c.what;
        main.Shown = ShownConversion::Speckled;
        EXPECT_EQ(ShownConversionReadsChange(main, before), c.speckled) << c.what;
    }
}

TEST(MainWindowConversion, SamplingAgainRedoesTheConversionShownWithTheOptions) {
    const TestPicture picture(120, 80, Varied);
    Converting program(kRandom);
    // Nothing shown yet: the box is sampled, no conversion runs.
    program.main.Picture.framing = Framing::MiddleSquare;
    SampleAgain(program, picture);
    EXPECT_FALSE(program.main.HasPaletteError);
    // The same picture sampled directly with the same options is the reference for the box.
    Surface middle;
    SamplePicture(picture.View(), false, program.main.Picture, middle);
    EXPECT_EQ(program.main.Original, middle);

    ConvertShown(program.module, program.main, ShownConversion::Closest);
    EXPECT_EQ(program.main.Shown, ShownConversion::Closest);
    // One option changes the sampling and the other the matching, so the redo has to pick up both.
    program.main.Picture.matching = Matching::Perceptual;
    program.main.Picture.sampling = Sampling::AreaAverage;
    int previews = 0;
    SampleAgain(program, picture, [&](int) { ++previews; });
    // The callback must run for each of the 16 previews, which shows that the whole set was
    // redone.
    EXPECT_EQ(previews, 16);

    // A second program starts with the same random sequence and has the new options from the
    // outset. Converting once there must give what the first program reached by way of a redo.
    Converting expected(kRandom);
    expected.main.Picture = program.main.Picture;
    SamplePicture(picture.View(), false, expected.main.Picture, expected.main.Original);
    ConvertClosest(expected.module, expected.main, expected.main.Picture);
    EXPECT_EQ(program.main.Original, expected.main.Original);
    EXPECT_EQ(program.main.Converted, expected.main.Converted);
    EXPECT_EQ(program.main.BestText, expected.main.BestText);

    // The speckled results are redone speckled, with the next random numbers (three in turn, so each
    // cell draws another).
    ConvertShown(program.module, program.main, ShownConversion::Speckled);
    // A copy, because the redo overwrites the table in the model.
    const ConvertedTable first = program.main.Converted;
    EXPECT_EQ(program.main.Shown, ShownConversion::Speckled);
    // Picture and options are the same as before, so a different table can come only from the
    // random numbers having moved on.
    SampleAgain(program, picture);
    EXPECT_EQ(program.main.Shown, ShownConversion::Speckled);
    EXPECT_NE(program.main.Converted, first);
}

TEST(MainWindowConversion, AChosenSquareThatDoesNotFitChangesNothingAndANewPictureForgetsIt) {
    const TestPicture picture(50, 40, Varied);
    Converting program(kRandom);
    program.main.Picture.framing = Framing::ChosenSquare;
    // The square starts at 30 and is 30 wide, so it would end at 60, beyond the picture's width of
    // 50.
    program.main.Picture.chosen = FrameRect{30, 0, 30, 30};
    // A uniform fill serves as a marker: any cell written before the throw would stand out from
    // it.
    program.main.Original.Fill(7);
    EXPECT_THROW(SampleAgain(program, picture), std::invalid_argument);
    Surface untouched;
    untouched.Fill(7);
    EXPECT_EQ(program.main.Original, untouched);

    // Returns true only when there was a chosen square to drop. The framing then falls back to the
    // whole picture and the rectangle is cleared, so the second call below finds nothing and
    // returns false.
    EXPECT_TRUE(ForgetChosenSquare(program.main.Picture));
    EXPECT_EQ(program.main.Picture.framing, Framing::WholePicture);
    EXPECT_FALSE(program.main.Picture.chosen.has_value());
    EXPECT_FALSE(ForgetChosenSquare(program.main.Picture));
    program.main.Picture.framing = Framing::MiddleSquare;
    EXPECT_FALSE(ForgetChosenSquare(program.main.Picture)); // the middle square fits any picture
    EXPECT_EQ(program.main.Picture.framing, Framing::MiddleSquare);
}

} // namespace
