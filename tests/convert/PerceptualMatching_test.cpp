/*
 * Converts test pictures by CIEDE2000 matching and checks the result against distances worked out
 * afresh from the palettes' red, green and blue parts. Plain RGB conversion of the same picture is
 * the yardstick: default options must reproduce it exactly, and perceptual matching must depart
 * from it. Conversion writes its indexes, scores and text into the fixture, so a fixture is set up
 * in full before it is converted.
 */
#include "convert/PerceptualMatching.h"

#include "ConvertingFixture.h"
#include "convert/Conversion.h"
#include "convert/PaletteRanking.h"

#include <gtest/gtest.h>

namespace {

PictureOptions Perceptual() {
    PictureOptions options;
    options.matching = Matching::Perceptual;
    return options;
}

TEST(PerceptualMatching, DefaultOptionsGiveTheOriginalConversionBitForBit) {
    Converting plain;
    Converting withOptions;
    plain.VariedPicture(11);
    withOptions.VariedPicture(11);
    ConvertClosest(plain.module, plain.main);
    ConvertClosest(withOptions.module, withOptions.main, PictureOptions{});
    EXPECT_EQ(withOptions.main.Converted, plain.main.Converted);
    EXPECT_EQ(withOptions.main.Previews, plain.main.Previews);
    EXPECT_EQ(withOptions.main.BestText, plain.main.BestText);
    for (int p = 1; p <= 16; ++p) {
        EXPECT_EQ(withOptions.main.PaletteError(p), plain.main.PaletteError(p)) << "palette " << p;
    }
}

// Every cell takes a usable colour no farther by CIEDE2000 than any other usable one (to the
// single-precision matching's accuracy), the scores are the sums of the differences, the ranking
// uses them, and excluded colours stay out.
TEST(PerceptualMatching, EachCellTakesTheUsableColourNearestByCiede2000AndTheScoresSumTheDifferences) {
    Converting f;
    f.VariedPicture(5);
    f.module.ColorValid(3, 2) = 0;
    f.module.ColorValid(9, 2) = 0;
    for (int k = 1; k <= 15; ++k) {
        f.module.ColorValid(k, 7) = 0; // palette 7: no usable colour
    }
    // A known index in the cells beforehand lets the test see that palette 7's are left alone.
    f.main.Converted.Fill(4);
    int differsFromRgb = 0;
    Converting rgb;
    // Copied before either conversion, so both start from the same picture and exclusions.
    rgb.CopyFrom(f);
    ConvertClosest(rgb.module, rgb.main);
    ConvertClosest(f.module, f.main, Perceptual());
    for (int p = 1; p <= 16; ++p) {
        double sum = 0.0;
        for (int i = 0; i < kPatternCells; ++i) {
            // Cells run row by row and count from 1: i = 33 is row 2, column 2. Pixel takes x
            // first and counts from 0.
            const int r = i / 32 + 1;
            const int c = i % 32 + 1;
            const int chosen = f.main.Converted(r, c, p);
            if (p == 7) {
                ASSERT_EQ(chosen, 4) << "a cell of a palette without colours keeps its index";
                continue;
            }
            ASSERT_EQ(f.module.ColorValid(chosen, p), -1) << "palette " << p << " cell " << i;
            const Lab cell = LabFromSrgb(SplitColor(f.main.Original.Pixel(c - 1, r - 1)));
            auto lab = [&](int k) {
                return LabFromSrgb(
                    Rgb{f.module.PaletteRed(k, p), f.module.PaletteGreen(k, p), f.module.PaletteBlue(k, p)});
            };
            const double taken = CieDe2000(cell, lab(chosen));
            for (int k = 1; k <= 15; ++k) {
                if (f.module.ColorValid(k, p) == -1) {
                    // Compares distances, not indexes, so either of two equally near colours
                    // passes.
                    ASSERT_LE(taken, CieDe2000(cell, lab(k)) + 1e-3)
                        << "palette " << p << " cell " << i << " colour " << k;
                }
            }
            sum += taken;
            differsFromRgb += chosen != rgb.main.Converted(r, c, p);
        }
        // Palette 7 was skipped above, so its sum stayed 0; its score is the fixed no-colour
        // difference once for each of the 1024 cells.
        const double expected = p == 7 ? 1024 * kNoColorDeltaE : sum;
        EXPECT_NEAR(f.main.PaletteError(p), expected, 0.05) << "palette " << p;
    }
    EXPECT_GT(differsFromRgb, 100) << "the two rules choose differently on a varied picture";
    EXPECT_EQ(f.main.BestText, BestPaletteMessage(RankPalettes(f.main.PaletteError)));
    EXPECT_NE(f.main.BestText, rgb.main.BestText);
}

TEST(PerceptualMatching, APictureOfOnePaletteColourScoresZeroThere) {
    Converting f;
    const int k = 6;
    const int p = 12;
    f.main.Original.Fill(f.module.PaletteColors(k, p));
    ConvertClosest(f.module, f.main, Perceptual());
    EXPECT_LT(f.main.PaletteError(p), 1e-3);
    // Compares colours rather than indexes, as a palette may hold the same colour twice.
    EXPECT_EQ(f.module.PaletteColors(f.main.Converted(17, 5, p), p), f.module.PaletteColors(k, p));
}

} // namespace
