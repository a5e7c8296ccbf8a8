// A mural: the picture's frame sampled to one box, converted at once, cut into 32 x 32 tiles.
#include "convert/Mural.h"

#include "PixelFixtures.h"
#include "convert/LinearLight.h"
#include "convert/PictureFrame.h"
#include "convert/Sampling.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

struct Palettes {
    ColorTables colors;
    ColorValidTable valid;
    explicit Palettes(ColorSet set = ColorSet::VendrickNew) {
        ChooseColorSet(colors, set);
        valid.Fill(-1);
    }
    PalettesInForce InForce() const { return {colors, valid}; }
};

// A picture with a different colour in every pixel and a broad change of hue across it, so that the
// tiles of a mural differ and their best palettes with them.
std::uint32_t Scene(int x, int y) {
    const int r = (x * 37 + y * 11) % 96 + (x / 3) % 160;
    const int g = (x * 5 + y * 73) % 80 + (y / 2) % 170;
    const int b = (x * y + 3 * x + 7) % 128 + 60;
    return Opaque(r % 256, g % 256, b % 256);
}

PictureOptions AreaAverage(Matching matching, Dithering dithering = Dithering::None) {
    PictureOptions options;
    options.sampling = Sampling::AreaAverage;
    options.matching = matching;
    options.dithering = dithering;
    return options;
}

ConverterSettings Closest(Matching matching, Dithering dithering = Dithering::None) {
    return {ConversionMethod::Closest, matching, dithering};
}

// Diffusion at full strength.
ConverterSettings FullDiffusion(Matching matching) {
    ConverterSettings settings = Closest(matching, Dithering::ErrorDiffusion);
    settings.ditherStrength = kFullDitherStrength;
    return settings;
}

TEST(MuralFrame, TheMiddleIsTheLargestCentredRectangleOfTheMuralsShape) {
    struct Case {
        int width, height;
        MuralSize size;
        FrameRect expected;
    };
    const Case cases[] = {
        {1000, 300, {2, 1}, {200, 0, 600, 300}}, {1000, 300, {4, 1}, {0, 25, 1000, 250}},
        {300, 1000, {1, 2}, {0, 200, 300, 600}}, {1001, 700, {3, 2}, {1, 17, 999, 666}},
        {640, 480, {4, 4}, {80, 0, 480, 480}},   {97, 64, {3, 2}, {0, 0, 96, 64}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MiddleOfShape(c.width, c.height, c.size), c.expected) << c.width << " x " << c.height;
    }
    for (const auto& [w, h] : {std::pair{640, 480}, {33, 1000}, {31, 30}, {1, 1}}) {
        EXPECT_EQ(MiddleOfShape(w, h, {1, 1}), MiddleSquare(w, h)) << w << " x " << h;
    }
}

TEST(MuralFrame, AFrameWithFewerPixelsThanCellsIsRefusedSayingSo) {
    PictureOptions middle;
    middle.framing = Framing::MiddleSquare;
    EXPECT_NO_THROW(MuralFrameOf({}, 64, 64, {2, 2}));
    EXPECT_NO_THROW(MuralFrameOf({}, 20, 10, {1, 1})) << "one tile centres a small picture as a pattern does";
    try {
        MuralFrameOf(middle, 200, 100, {2, 2}); // the middle square is 100 x 100, the box 64 x 64: fine
        MuralFrameOf(middle, 200, 60, {2, 2});
        FAIL() << "a 60 x 60 frame for 64 x 64 cells";
    } catch (const std::invalid_argument& why) {
        EXPECT_STREQ(why.what(),
                     "The part of the picture to convert is 60 x 60 pixels, fewer than the 64 x 64 "
                     "cells of a 2 x 2 mural: choose fewer tiles or a larger picture.");
    }
    EXPECT_THROW(MuralFrameOf({}, 127, 300, {4, 1}), std::invalid_argument);
    PictureOptions chosen;
    chosen.framing = Framing::ChosenSquare;
    chosen.chosen = FrameRect{10, 10, 100, 20};
    EXPECT_THROW(MuralFrameOf(chosen, 50, 50, {1, 1}), std::invalid_argument) << "outside the picture";
}

// With area averages over a picture whose frame divides evenly, every tile of a shared-palette mural is
// the pattern its own part of the picture gives alone, in the shared palette; and the shared palette
// is the one whose scores over the tiles add up least (perceptual scores are sums; RGB scores are roots
// of summed squares, so their squares add).
TEST(SharedMural, EachTileIsItsPartConvertedAloneInThePaletteOfLeastSummedScore) {
    struct Case {
        MuralSize size;
        ColorSet set;
        Matching matching;
        bool excludes;
    };
    const Case cases[] = {
        {{2, 1}, ColorSet::VendrickNew, Matching::RgbDistance, false},
        {{1, 2}, ColorSet::Community, Matching::Perceptual, false},
        {{2, 2}, ColorSet::Orvane, Matching::RgbDistance, true},
        {{3, 2}, ColorSet::VendrickOld, Matching::Perceptual, true},
        {{4, 4}, ColorSet::VendrickNew, Matching::Perceptual, false},
        {{4, 4}, ColorSet::Community, Matching::RgbDistance, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.columns) + " x " + std::to_string(c.size.rows));
        Palettes palettes(c.set);
        if (c.excludes) {
            for (int p = 1; p <= 16; ++p) {
                palettes.valid(p % 15 + 1, p) = 0;
                palettes.valid((p * 7) % 15 + 1, p) = 0;
            }
        }
        // Three picture pixels a cell each way, and a margin the middle frame drops.
        const int tileSide = 32 * 3;
        const TestPicture picture(c.size.columns * tileSide + 10, c.size.rows * tileSide, Scene);
        PictureOptions options = AreaAverage(c.matching);
        options.framing = Framing::MiddleSquare;
        const CellBox box = SampleMural(picture.View(), false, options, c.size);
        MersenneRandom random(1);
        const Mural mural =
            ConvertMural(box, c.size, palettes.InForce(), Closest(c.matching), MuralPalette{}, random);

        Table1<double, 16> summed;
        std::vector<ConversionResult> alone;
        for (int t = 0; t < c.size.Tiles(); ++t) {
            const FrameRect part{5 + (t % c.size.columns) * tileSide, (t / c.size.columns) * tileSide,
                                 tileSide, tileSide};
            Surface tileBox;
            SamplePicture(FramedView(picture.View(), part), false, AreaAverage(c.matching), tileBox);
            alone.push_back(
                ConvertBox(tileBox, palettes.InForce(), Closest(c.matching), random, StartingConversion()));
            for (int p = 1; p <= 16; ++p) {
                const double score = alone.back().scores(p);
                summed(p) += c.matching == Matching::Perceptual ? score : score * score;
            }
        }
        const int shared = RankPalettes(summed).best;
        EXPECT_EQ(mural.palette, shared);
        EXPECT_EQ(mural.rank, RankPalettes(mural.scores));
        ASSERT_EQ(mural.tiles.size(), static_cast<std::size_t>(c.size.Tiles()));
        for (int t = 0; t < c.size.Tiles(); ++t) {
            const MuralTile& tile = mural.tiles[static_cast<std::size_t>(t)];
            EXPECT_EQ(tile.row, t / c.size.columns + 1);
            EXPECT_EQ(tile.column, t % c.size.columns + 1);
            EXPECT_EQ(tile.palette, shared);
            EXPECT_EQ(tile.pattern, alone[static_cast<std::size_t>(t)].Pattern(shared)) << "tile " << t;
        }
        if (c.size.Tiles() == 16) {
            std::set<int> ownBest;
            for (const ConversionResult& result : alone) {
                ownBest.insert(result.rank.best);
            }
            EXPECT_GT(ownBest.size(), 1u) << "the tiles alone would differ, so the sharing shows";
        }
    }
}

// A flat grey between the only two colours of palette 1: diffused over the whole mural it mixes them
// in proportion to its light, and the error runs on across each tile edge: had it restarted in each
// tile, every tile of the flat field would be the pattern a 32 x 32 field gives. The classic
// diffusion mixes black and white; the safe one mixes only colours near the cell's own, so its case
// is a grey between two near greys.
TEST(DiffusedMural, TheErrorCrossesTileEdgesInsteadOfRestarting) {
    struct Case {
        DiffusionForm form;
        int dark, light;
        std::vector<int> greys;
    };
    const Case cases[] = {
        {DiffusionForm::Classic, 0, 255, {63, 100, 149}},
        {DiffusionForm::Safe, 96, 120, {101, 108, 115}},
    };
    for (const Case& c : cases) {
        for (const Matching matching : {Matching::RgbDistance, Matching::Perceptual}) {
            for (const int grey : c.greys) {
                SCOPED_TRACE(std::string(c.form == DiffusionForm::Safe ? "safe" : "classic") + ", grey " +
                             std::to_string(grey) +
                             (matching == Matching::Perceptual ? ", perceptual" : ", rgb"));
                Palettes palettes;
                for (int k = 1; k <= 15; ++k) {
                    const int v = k == 2 ? c.light : c.dark;
                    palettes.colors.PaletteColors(k, 1) = PackColor(v, v, v);
                    palettes.colors.PaletteRed(k, 1) = palettes.colors.PaletteGreen(k, 1) =
                        palettes.colors.PaletteBlue(k, 1) = v;
                }
                ConverterSettings settings = FullDiffusion(matching);
                settings.diffusionForm = c.form;
                const MuralSize size{3, 2};
                CellBox box(MuralBox(size));
                box.Fill(PackColor(grey, grey, grey));
                MersenneRandom random(1);
                const Mural mural = ConvertMural(box, size, palettes.InForce(), settings,
                                                 {MuralPaletteRule::Chosen, 1}, random);
                Surface flat;
                flat.Fill(PackColor(grey, grey, grey));
                const ConversionResult restarted =
                    ConvertBox(flat, palettes.InForce(), settings, random, StartingConversion());
                int light = 0;
                int tilesAsIfRestarted = 0;
                for (const MuralTile& tile : mural.tiles) {
                    tilesAsIfRestarted += tile.pattern == restarted.Pattern(1);
                    for (int r = 1; r <= 32; ++r) {
                        for (int col = 1; col <= 32; ++col) {
                            light += tile.pattern(r, col) == 2;
                        }
                    }
                }
                int lightRestarted = 0;
                for (int r = 1; r <= 32; ++r) {
                    for (int col = 1; col <= 32; ++col) {
                        lightRestarted += restarted.converted(r, col, 1) == 2;
                    }
                }
                const double share = (LinearFromSrgb(grey) - LinearFromSrgb(c.dark)) /
                                     (LinearFromSrgb(c.light) - LinearFromSrgb(c.dark));
                // In proportion as a single pattern mixes, and near the share of the grey's light
                // (the classic clamp to the gamut keeps a little more white on dark greys).
                EXPECT_NEAR(light / (6.0 * 1024), lightRestarted / 1024.0, 0.01);
                EXPECT_NEAR(light / (6.0 * 1024), share, 0.045);
                EXPECT_EQ(tilesAsIfRestarted, 0);
                EXPECT_NE(mural.Tile(1, 1).pattern, mural.Tile(1, 2).pattern);
                EXPECT_NE(mural.Tile(1, 2).pattern, mural.Tile(1, 3).pattern);
            }
        }
    }
}

// A sky above a field: each tile its own palette gives the two halves different palettes, each the
// best for that tile alone; a chosen palette is taken by every tile whatever fits.
TEST(MuralPalettes, EachTileTakesItsOwnBestAndAChosenPaletteIsTakenByAll) {
    const Palettes palettes;
    const MuralSize size{1, 2};
    const TestPicture picture(64, 128, [](int x, int y) {
        return y < 64 ? Opaque(40 + x / 4, 90 + x / 8, 220) : Opaque(50, 150 + y % 40, 30 + x / 2);
    });
    for (const Matching matching : {Matching::RgbDistance, Matching::Perceptual}) {
        const CellBox box = SampleMural(picture.View(), false, AreaAverage(matching), size);
        MersenneRandom random(1);
        const Mural each = ConvertMural(box, size, palettes.InForce(), Closest(matching),
                                        {MuralPaletteRule::EachTile}, random);
        EXPECT_EQ(each.palette, 0);
        for (const MuralTile& tile : each.tiles) {
            const ConversionResult alone = ConvertBox(box.Tile(0, tile.row - 1), palettes.InForce(),
                                                      Closest(matching), random, StartingConversion());
            EXPECT_EQ(tile.palette, alone.rank.best) << "row " << tile.row;
            EXPECT_EQ(tile.pattern, alone.Pattern(tile.palette)) << "row " << tile.row;
        }
        EXPECT_NE(each.Tile(1, 1).palette, each.Tile(2, 1).palette);

        const Mural chosen = ConvertMural(box, size, palettes.InForce(), Closest(matching),
                                          {MuralPaletteRule::Chosen, 13}, random);
        EXPECT_EQ(chosen.palette, 13);
        EXPECT_EQ(chosen.scores, each.scores) << "the ranking is the whole mural's, whatever the tiles take";
        for (const MuralTile& tile : chosen.tiles) {
            EXPECT_EQ(tile.palette, 13);
        }
    }
}

// One tile is a pattern: the palette named first, its pattern, its scores, in every mode.
TEST(OneTileMural, IsTheConversionOfThePattern) {
    Palettes palettes;
    palettes.valid(4, 6) = 0;
    for (int k = 1; k <= 15; ++k) {
        palettes.valid(k, 9) = 0; // cells without a usable colour hold 15, as a pattern starts
    }
    const TestPicture picture(300, 200, Scene);
    const auto classic = [](ConverterSettings settings) {
        settings.diffusionForm = DiffusionForm::Classic;
        return settings;
    };
    const auto cleanedUp = [](ConverterSettings settings, int shortestRun) {
        settings.cleanup = shortestRun;
        return settings;
    };
    const ConverterSettings modes[] = {
        Closest(Matching::RgbDistance),
        Closest(Matching::Perceptual),
        Closest(Matching::RgbDistance, Dithering::ErrorDiffusion),
        Closest(Matching::Perceptual, Dithering::ErrorDiffusion),
        FullDiffusion(Matching::RgbDistance),
        FullDiffusion(Matching::Perceptual),
        classic(FullDiffusion(Matching::RgbDistance)),
        cleanedUp(Closest(Matching::Perceptual, Dithering::ErrorDiffusion), 3),
        cleanedUp(Closest(Matching::RgbDistance), 2),
        {ConversionMethod::Speckled},
        cleanedUp({ConversionMethod::Speckled}, 3),
    };
    for (const ConverterSettings& settings : modes) {
        Surface surface;
        SamplePicture(picture.View(), false, surface);
        const CellBox box = SampleMural(picture.View(), false, {}, {1, 1});
        EXPECT_EQ(box.Tile(0, 0), surface);
        MersenneRandom forMural(5);
        MersenneRandom forPattern(5);
        for (const MuralPalette rule : {MuralPalette{}, MuralPalette{MuralPaletteRule::Chosen, 9}}) {
            const Mural mural = ConvertMural(box, {1, 1}, palettes.InForce(), settings, rule, forMural);
            const ConversionResult pattern =
                ConvertBox(surface, palettes.InForce(), settings, forPattern, StartingConversion());
            const int palette = rule.rule == MuralPaletteRule::Chosen ? 9 : pattern.rank.best;
            EXPECT_EQ(mural.scores, pattern.scores);
            EXPECT_EQ(mural.rank, pattern.rank);
            EXPECT_EQ(mural.bestText, pattern.bestText);
            EXPECT_EQ(mural.palette, palette);
            EXPECT_EQ(mural.tiles.front().pattern, pattern.Pattern(palette));
            EXPECT_EQ(mural.deltaE, mural.tiles.front().deltaE);
        }
    }
}

} // namespace
