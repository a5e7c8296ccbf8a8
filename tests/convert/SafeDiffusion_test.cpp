#include "convert/SafeDiffusion.h"

#include "ConvertingFixture.h"
#include "convert/CieLab.h"
#include "convert/Conversion.h"
#include "convert/ErrorDiffusion.h"
#include "convert/RowRunCount.h"
#include "convert/SoftenedView.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

PictureOptions Diffusion(int strength) {
    PictureOptions options;
    options.matching = Matching::Perceptual;
    options.dithering = Dithering::ErrorDiffusion;
    options.ditherStrength = strength;
    return options;
}

// Magenta into red, orange and yellow, with grain: hues that most palettes hold only in part.
void FillWithWarmGradient(Surface& box) {
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const int grain = (x * 7 + y * 13) % 11 - 5;
            const int t = x + y; // 0..62
            box.SetPixel(x, y,
                         PackColor(std::clamp(200 + t / 2 + grain, 0, 255),
                                   std::clamp(20 + 3 * t + grain, 0, 255),
                                   std::clamp(150 - 3 * t + grain, 0, 255)));
        }
    }
}

// The cells, over all palettes, whose colour lies farther from the cell's own colour than the nearest
// colour's difference plus the margin.
int CellsOutOfReach(const Converting& f) {
    std::vector<Lab> own(1024);
    for (int i = 0; i < 1024; ++i) {
        own[static_cast<std::size_t>(i)] = LabFromSrgb(SplitColor(f.main.Original.Pixel(i % 32, i / 32)));
    }
    int out = 0;
    for (int p = 1; p <= 16; ++p) {
        std::vector<Lab> colors(16);
        for (int k = 1; k <= 15; ++k) {
            colors[static_cast<std::size_t>(k)] = LabFromSrgb(SplitColor(f.module.PaletteColors(k, p)));
        }
        for (int i = 0; i < 1024; ++i) {
            const Lab& cell = own[static_cast<std::size_t>(i)];
            double nearest = 1e9;
            for (int k = 1; k <= 15; ++k) {
                nearest = std::min(nearest, CieDe2000(cell, colors[static_cast<std::size_t>(k)]));
            }
            const auto k = static_cast<std::size_t>(f.main.Converted(i / 32 + 1, i % 32 + 1, p));
            out += CieDe2000(cell, colors[k]) > nearest + SafeDiffusion{}.margin + 0.01;
        }
    }
    return out;
}

TEST(SafeDiffusion, NoCellTakesAColourFarFromItsOwnWhereTheClassicDiffusionDoes) {
    Converting classic;
    FillWithWarmGradient(classic.main.Original);
    ConvertClosest(classic.module, classic.main, Diffusion(kFullDitherStrength));
    ASSERT_GT(CellsOutOfReach(classic), 100) << "the speckles of far colours the safe diffusion mends";
    for (const int strength : {kLightDitherStrength, kMediumDitherStrength, 99}) {
        Converting safe;
        FillWithWarmGradient(safe.main.Original);
        ConvertClosest(safe.module, safe.main, Diffusion(strength));
        EXPECT_EQ(CellsOutOfReach(safe), 0) << strength;
    }
}

TEST(SafeDiffusion, AtStrengthZeroEveryCellTakesItsNearestColour) {
    Converting diffused;
    diffused.SmoothGradient();
    Converting plain;
    plain.CopyFrom(diffused);
    ConvertClosest(diffused.module, diffused.main, Diffusion(0));
    PictureOptions perceptual;
    perceptual.matching = Matching::Perceptual;
    ConvertClosest(plain.module, plain.main, perceptual);
    EXPECT_EQ(diffused.main.Converted, plain.main.Converted);
}

// A smooth gradient: each strength lies nearer to it from a step back than no diffusion does in most
// palettes, the runs it costs grow with the strength, the scores and ranking stay those of the
// nearest colours, and the results repeat exactly.
TEST(SafeDiffusion, StrengthTradesLikenessFromAfarForRuns) {
    Converting plain;
    plain.SmoothGradient();
    PictureOptions perceptual;
    perceptual.matching = Matching::Perceptual;
    ConvertClosest(plain.module, plain.main, perceptual);
    const LinearCells softenedBox = Soften(LinearCellsOf(plain.main.Original));
    auto cellsOf = [&](const MainWindowModel& main, int p) {
        Surface pattern;
        for (int i = 0; i < 1024; ++i) {
            pattern.SetPixel(i % 32, i / 32,
                             plain.module.PaletteColors(main.Converted(i / 32 + 1, i % 32 + 1, p), p));
        }
        return LinearCellsOf(pattern);
    };
    int runsBefore = 0;
    for (int p = 1; p <= 16; ++p) {
        runsBefore += RowRunCount(plain.main.Converted, p);
    }
    for (const int strength : {kLightDitherStrength, kMediumDitherStrength}) {
        Converting one, two;
        one.CopyFrom(plain);
        two.CopyFrom(plain);
        ConvertClosest(one.module, one.main, Diffusion(strength));
        ConvertClosest(two.module, two.main, Diffusion(strength));
        EXPECT_EQ(one.main.Converted, two.main.Converted) << strength;
        EXPECT_EQ(one.main.PaletteError, plain.main.PaletteError) << strength;
        EXPECT_EQ(one.main.BestText, plain.main.BestText) << strength;
        int nearer = 0;
        int runs = 0;
        for (int p = 1; p <= 16; ++p) {
            nearer += SoftenedScore(softenedBox, cellsOf(one.main, p), Matching::Perceptual) <
                      SoftenedScore(softenedBox, cellsOf(plain.main, p), Matching::Perceptual);
            runs += RowRunCount(one.main.Converted, p);
        }
        EXPECT_GE(nearer, 12) << strength;
        EXPECT_GT(runs, runsBefore) << strength;
        runsBefore = runs; // the next, stronger, costs more
    }
}

TEST(SafeDiffusion, AFlatFieldOfAPaletteColourStaysThatColourAtEveryStrength) {
    for (const int strength : {0, kLightDitherStrength, kMediumDitherStrength, 99}) {
        for (int p = 1; p <= 16; p += 5) {
            Converting f;
            const PackedColor color = f.module.PaletteColors(p % 15 + 1, p);
            f.main.Original.Fill(color);
            ConvertClosest(f.module, f.main, Diffusion(strength));
            for (int i = 0; i < 1024; ++i) {
                ASSERT_EQ(f.module.PaletteColors(f.main.Converted(i / 32 + 1, i % 32 + 1, p), p), color)
                    << "strength " << strength << " palette " << p << " cell " << i;
            }
        }
    }
}

// Over a box larger than one pattern the error flows across the tile edges: the box is one pass,
// and on a 32 x 32 box it is the window's conversion.
TEST(SafeDiffusion, ABoxOfAnySizeIsOnePassAndA32By32OneIsTheWindows) {
    Converting f;
    CellBox wide({64, 32}); // a warm left half, a blue right one whose error flows back leftwards
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            wide.SetCell(x, y, x < 32 ? PackColor(200 + x, 120 + 2 * y, 60 + x) : PackColor(40, 80 + x, 200));
        }
    }
    const PalettesInForce palettes{f.module, f.module.ColorValid};
    const CellIndices whole =
        DiffuseSafely(CellLabsOf(wide), wide.Size(), PerceptualPaletteOf(palettes, 9), {});
    const CellIndices left =
        DiffuseSafely(CellLabsOf(wide.Tile(0, 0)), {}, PerceptualPaletteOf(palettes, 9), {});
    EXPECT_EQ(whole.size(), 64u * 32u);
    bool rowsDiffer = false;
    for (int y = 1; y < 32; ++y) { // the first row is the same: nothing came from the right yet
        for (int x = 0; x < 32; ++x) {
            rowsDiffer = rowsDiffer || whole[static_cast<std::size_t>(y * 64 + x)] !=
                                           left[static_cast<std::size_t>(y * 32 + x)];
        }
    }
    EXPECT_TRUE(rowsDiffer);
    for (int x = 0; x < 32; ++x) {
        EXPECT_EQ(whole[static_cast<std::size_t>(x)], left[static_cast<std::size_t>(x)]) << x;
    }

    f.main.Original = wide.Tile(0, 0);
    ConvertClosest(f.module, f.main, Diffusion(kMediumDitherStrength));
    for (int i = 0; i < 1024; ++i) {
        ASSERT_EQ(f.main.Converted(i / 32 + 1, i % 32 + 1, 9), left[static_cast<std::size_t>(i)]) << i;
    }
}

} // namespace
