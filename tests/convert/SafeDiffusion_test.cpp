#include "convert/SafeDiffusion.h"

#include "ConvertingFixture.h"
#include "convert/CieLab.h"
#include "convert/Conversion.h"
#include "convert/ErrorDiffusion.h"
#include "convert/LinearLight.h"
#include "convert/PaletteRanking.h"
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
    PictureOptions classicOptions = Diffusion(kFullDitherStrength);
    classicOptions.diffusionForm = DiffusionForm::Classic;
    ConvertClosest(classic.module, classic.main, classicOptions);
    ASSERT_GT(CellsOutOfReach(classic), 100) << "the speckles of far colours the safe diffusion mends";
    for (const int strength : {kLightDitherStrength, kMediumDitherStrength, kFullDitherStrength}) {
        Converting safe;
        FillWithWarmGradient(safe.main.Original);
        ConvertClosest(safe.module, safe.main, Diffusion(strength));
        EXPECT_EQ(CellsOutOfReach(safe), 0) << strength;
    }
}

// Every form the diffusion can take (kernel, order of the rows, space of the error) keeps each cell
// within reach of its own colour, and leaves a flat field of a palette colour as it is.
TEST(SafeDiffusion, EveryFormKeepsTheCellsWithinReach) {
    struct Form {
        DiffusionKernel kernel;
        bool serpentine;
        DiffusionSpace space;
    };
    const Form forms[] = {
        {DiffusionKernel::FloydSteinberg, true, DiffusionSpace::LinearLight},
        {DiffusionKernel::FloydSteinberg, true, DiffusionSpace::Lab},
        {DiffusionKernel::FloydSteinberg, false, DiffusionSpace::LinearLight},
        {DiffusionKernel::SierraLite, true, DiffusionSpace::LinearLight},
        {DiffusionKernel::JarvisJudiceNinke, false, DiffusionSpace::Lab},
        {DiffusionKernel::Atkinson, true, DiffusionSpace::LinearLight},
    };
    Converting f;
    FillWithWarmGradient(f.main.Original);
    const PalettesInForce palettes{f.module, f.module.ColorValid};
    const CellLabs cells = CellLabsOf(f.main.Original);
    for (const Form& form : forms) {
        SafeDiffusion settings = SafeDiffusionAt(kFullDitherStrength);
        settings.kernel = form.kernel;
        settings.serpentine = form.serpentine;
        settings.space = form.space;
        for (int p = 1; p <= 16; ++p) {
            const PerceptualPalette labs = PerceptualPaletteOf(palettes, p);
            const CellIndices indices = DiffuseSafely(cells, {}, labs, settings);
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const LaneValues d = CieDe2000ToLanes(cells[i], labs.lanes);
                float nearest = d[0];
                float taken = -1.0f;
                for (int n = 0; n < labs.count; ++n) {
                    const auto at = static_cast<std::size_t>(n);
                    nearest = std::min(nearest, d[at]);
                    taken = labs.indices[at] == indices[i] ? d[at] : taken;
                }
                ASSERT_GE(taken, 0.0f) << "a colour of the palette, palette " << p << " cell " << i;
                ASSERT_LE(taken, nearest + settings.margin + 1e-3) << "palette " << p << " cell " << i;
            }
            const Lab flat = labs.lanes.exact[0];
            const CellIndices still = DiffuseSafely(CellLabs(1024, LabOne::Of(flat)), {}, labs, settings);
            EXPECT_EQ(std::count(still.begin(), still.end(), labs.indices[0]), 1024) << "palette " << p;
        }
    }
}

// Palette 1 holds only black and white: with nothing held back, a flat grey carried in linear light
// mixes white in the share of its linear light, as the eye sees the mix; carried in CIELAB it mixes
// by lightness and comes out much too light.
TEST(SafeDiffusion, ErrorInLinearLightMixesAGreyAsBrightAsItLooks) {
    Converting f;
    f.BlackPalette(1);
    f.SetColor(2, 1, 255, 255, 255);
    const PalettesInForce palettes{f.module, f.module.ColorValid};
    const PerceptualPalette labs = PerceptualPaletteOf(palettes, 1);
    SafeDiffusion everything;
    everything.strength = 1.0;
    everything.cap = 1e9;
    everything.margin = 1e9;
    for (const int grey : {137, 188, 225}) {
        const CellLabs cells(1024, LabOne::Of(LabFromSrgb(Rgb{grey, grey, grey})));
        const auto whiteShare = [&](DiffusionSpace space) {
            SafeDiffusion settings = everything;
            settings.space = space;
            const CellIndices indices = DiffuseSafely(cells, {}, labs, settings);
            return static_cast<double>(std::count(indices.begin(), indices.end(), 2)) / 1024.0;
        };
        EXPECT_NEAR(whiteShare(DiffusionSpace::LinearLight), LinearFromSrgb(grey), 0.03) << grey;
        EXPECT_GT(whiteShare(DiffusionSpace::Lab), LinearFromSrgb(grey) + 0.1) << grey;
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
// palettes, the runs it costs grow with the strength, each palette's score is its diffused pattern's
// from a step back (so the palette named best is the one that looks nearest), and the results
// repeat exactly.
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
        EXPECT_EQ(one.main.PaletteError, two.main.PaletteError) << strength;
        int nearer = 0;
        int runs = 0;
        int nearest = 1;
        double nearestFromAfar = 1e300;
        for (int p = 1; p <= 16; ++p) {
            const double fromAfar = SoftenedScore(softenedBox, cellsOf(one.main, p), Matching::Perceptual);
            EXPECT_NEAR(one.main.PaletteError(p), fromAfar, 1e-6 * fromAfar) << strength << " palette " << p;
            if (fromAfar < nearestFromAfar) {
                nearest = p;
                nearestFromAfar = fromAfar;
            }
            nearer += fromAfar < SoftenedScore(softenedBox, cellsOf(plain.main, p), Matching::Perceptual);
            runs += RowRunCount(one.main.Converted, p);
        }
        EXPECT_EQ(RankPalettes(one.main.PaletteError).best, nearest) << strength;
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
