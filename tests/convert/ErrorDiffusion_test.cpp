#include "convert/ErrorDiffusion.h"

#include "ConvertingFixture.h"
#include "convert/Conversion.h"
#include "convert/LinearLight.h"
#include "convert/SoftenedView.h"

#include <gtest/gtest.h>

namespace {

// The classic diffusion, in linear light with every error passed on.
PictureOptions Diffusion(Matching matching) {
    PictureOptions options;
    options.matching = matching;
    options.dithering = Dithering::ErrorDiffusion;
    options.diffusionForm = DiffusionForm::Classic;
    return options;
}

constexpr Matching kBothRules[] = {Matching::RgbDistance, Matching::Perceptual};

TEST(ErrorDiffusion, AFlatFieldOfAPaletteColourStaysThatColour) {
    for (const Matching matching : kBothRules) {
        for (int p = 1; p <= 16; ++p) {
            Converting f;
            const PackedColor color = f.module.PaletteColors(p % 15 + 1, p);
            f.main.Original.Fill(color);
            ConvertClosest(f.module, f.main, Diffusion(matching));
            for (int r = 1; r <= 32; ++r) {
                for (int c = 1; c <= 32; ++c) {
                    ASSERT_EQ(f.module.PaletteColors(f.main.Converted(r, c, p), p), color)
                        << "palette " << p << " cell " << r << ", " << c;
                }
            }
            EXPECT_LT(f.main.PaletteError(p), 1e-3);
        }
    }
}

// Palette 1 holds only black (colour 1) and white (colour 2): a flat grey becomes a mix whose share of
// white is the grey's linear light.
TEST(ErrorDiffusion, AFlatFieldBetweenTwoColoursMixesThemInProportion) {
    for (const Matching matching : kBothRules) {
        for (const int grey : {137, 188, 225}) {
            Converting f;
            f.BlackPalette(1);
            f.SetColor(2, 1, 255, 255, 255);
            f.main.Original.Fill(PackColor(grey, grey, grey));
            ConvertClosest(f.module, f.main, Diffusion(matching));
            int white = 0;
            for (int r = 1; r <= 32; ++r) {
                for (int c = 1; c <= 32; ++c) {
                    const int k = f.main.Converted(r, c, 1);
                    ASSERT_TRUE(k == 1 || k == 2) << k;
                    white += k == 2;
                }
            }
            EXPECT_NEAR(white / 1024.0, LinearFromSrgb(grey), 0.03)
                << "grey " << grey << (matching == Matching::Perceptual ? " perceptual" : " rgb");
        }
    }
}

// White above black, in a palette of black and mid grey: the error the white rows pile up is clamped
// to the gamut, so the black rows below turn black again at once instead of paying it back for rows.
TEST(ErrorDiffusion, ErrorIsClampedToTheGamut) {
    for (const Matching matching : kBothRules) {
        Converting f;
        f.BlackPalette(1);
        f.SetColor(2, 1, 128, 128, 128);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                f.main.Original.SetPixel(x, y, y < 16 ? PackColor(255, 255, 255) : PackColor(0, 0, 0));
            }
        }
        ConvertClosest(f.module, f.main, Diffusion(matching));
        for (int r = 20; r <= 32; ++r) {
            for (int c = 1; c <= 32; ++c) {
                ASSERT_EQ(f.main.Converted(r, c, 1), 1) << "row " << r << " column " << c;
            }
        }
    }
}

// A smooth gradient: from a step back the diffused patterns lie nearer to it than plain matching's
// flat bands, in most palettes; the palettes keep the scores of their nearest colours, so the ranking
// stays; the results repeat exactly.
TEST(ErrorDiffusion, MixesLookNearerFromAStepBackAndRepeatExactly) {
    for (const Matching matching : kBothRules) {
        Converting one;
        one.SmoothGradient();
        Converting two;
        two.CopyFrom(one);
        Converting plain;
        plain.CopyFrom(one);
        ConvertClosest(one.module, one.main, Diffusion(matching));
        ConvertClosest(two.module, two.main, Diffusion(matching));
        PictureOptions undithered;
        undithered.matching = matching;
        ConvertClosest(plain.module, plain.main, undithered);
        EXPECT_EQ(one.main.Converted, two.main.Converted);
        EXPECT_EQ(one.main.PaletteError, two.main.PaletteError);

        const LinearCells softenedBox = Soften(LinearCellsOf(one.main.Original));
        int nearer = 0;
        for (int p = 1; p <= 16; ++p) {
            auto cellsOf = [&](const MainWindowModel& main) {
                Surface pattern;
                for (int i = 0; i < 1024; ++i) {
                    pattern.SetPixel(i % 32, i / 32,
                                     one.module.PaletteColors(main.Converted(i / 32 + 1, i % 32 + 1, p), p));
                }
                return LinearCellsOf(pattern);
            };
            const double diffused = SoftenedScore(softenedBox, cellsOf(one.main), matching);
            EXPECT_EQ(one.main.PaletteError(p), plain.main.PaletteError(p)) << "palette " << p;
            nearer += diffused < SoftenedScore(softenedBox, cellsOf(plain.main), matching);
        }
        EXPECT_GE(nearer, 12) << (matching == Matching::Perceptual ? "perceptual" : "rgb");
        EXPECT_EQ(one.main.BestText, plain.main.BestText);
    }
}

} // namespace
