// The converter on a box of any size: on 32 x 32 it is the pattern converter itself, and on a larger
// box every tile is scored on its own beside the whole.
#include "convert/Conversion.h"

#include <gtest/gtest.h>
#include <random>

namespace {

struct Palettes {
    ColorTables colors;
    ColorValidTable valid;
    Palettes() {
        ChooseColorSet(colors, ColorSet::VendrickNew);
        valid.Fill(-1);
        valid(3, 2) = 0;
        valid(9, 2) = 0;
        for (int k = 1; k <= 15; ++k) {
            valid(k, 7) = 0; // palette 7: no usable colour
        }
    }
    PalettesInForce InForce() const { return {colors, valid}; }
};

CellBox VariedBox(BoxSize size, unsigned seed) {
    std::mt19937 engine(seed);
    std::uniform_int_distribution<int> component(0, 255);
    CellBox box(size);
    for (int y = 0; y < size.rows; ++y) {
        for (int x = 0; x < size.columns; ++x) {
            box.SetCell(x, y, PackColor(component(engine), component(engine), component(engine)));
        }
    }
    return box;
}

struct Mode {
    const char* name;
    ConverterSettings settings;
};

const Mode kModes[] = {
    {"closest rgb", {ConversionMethod::Closest, Matching::RgbDistance, Dithering::None}},
    {"closest perceptual", {ConversionMethod::Closest, Matching::Perceptual, Dithering::None}},
    {"diffused rgb", {ConversionMethod::Closest, Matching::RgbDistance, Dithering::ErrorDiffusion}},
    {"diffused perceptual", {ConversionMethod::Closest, Matching::Perceptual, Dithering::ErrorDiffusion}},
    {"speckled", {ConversionMethod::Speckled, Matching::RgbDistance, Dithering::None}},
};

// Palette p's indices in the cells of tile (column, row) of `box`, as a 32 x 32 pattern would hold them.
CellIndices TileIndices(const BoxConversion& box, int palette, int tileColumn, int tileRow) {
    CellIndices tile;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const int bx = tileColumn * 32 + x;
            const int by = tileRow * 32 + y;
            tile.push_back(box.Indices(palette)[static_cast<std::size_t>(by * box.size.columns + bx)]);
        }
    }
    return tile;
}

TEST(BoxConversion, A32By32BoxGivesThePatternConversionBitForBitInEveryMode) {
    const Palettes palettes;
    const CellBox box = VariedBox({32, 32}, 5);
    const Surface surface = box.Tile(0, 0);
    for (const Mode& mode : kModes) {
        MersenneRandom forBox(9);
        MersenneRandom forSurface(9);
        const BoxConversion cells = ConvertCells(box, palettes.InForce(), mode.settings, forBox);
        const ConversionResult pattern =
            ConvertBox(surface, palettes.InForce(), mode.settings, forSurface, StartingConversion());
        ASSERT_EQ(cells.tileScores.size(), 1u) << mode.name;
        for (int p = 1; p <= 16; ++p) {
            EXPECT_EQ(cells.scores(p), pattern.scores(p)) << mode.name << " palette " << p;
            EXPECT_EQ(cells.tileScores[0](p), pattern.scores(p)) << mode.name << " palette " << p;
            for (int i = 0; i < 1024; ++i) {
                const int k = cells.Indices(p)[static_cast<std::size_t>(i)];
                ASSERT_EQ(k == 0 ? 15 : k, pattern.converted(i / 32 + 1, i % 32 + 1, p))
                    << mode.name << " palette " << p << " cell " << i;
            }
        }
        EXPECT_EQ(cells.rank, pattern.rank) << mode.name;
        EXPECT_EQ(cells.bestText, pattern.bestText) << mode.name;
        EXPECT_EQ(forBox.NextUniform(), forSurface.NextUniform()) << mode.name << ": as many draws";
    }
}

// Without diffusion a cell's colour depends on that cell alone, so each tile of a large box is the
// conversion of that tile by itself, and it is scored as that conversion scores it.
TEST(BoxConversion, EachTileOfALargeBoxIsConvertedAndScoredAsThatTileAlone) {
    const Palettes palettes;
    const CellBox box = VariedBox({96, 64}, 8);
    for (const Mode& mode : kModes) {
        if (mode.settings.dithering == Dithering::ErrorDiffusion ||
            mode.settings.method == ConversionMethod::Speckled) {
            continue;
        }
        MersenneRandom random(1);
        const BoxConversion cells = ConvertCells(box, palettes.InForce(), mode.settings, random);
        ASSERT_EQ(cells.tileScores.size(), 6u);
        double summed[17] = {};
        for (int t = 0; t < 6; ++t) {
            const ConversionResult tile = ConvertBox(box.Tile(t % 3, t / 3), palettes.InForce(),
                                                     mode.settings, random, StartingConversion());
            for (int p = 1; p <= 16; ++p) {
                EXPECT_EQ(cells.tileScores[static_cast<std::size_t>(t)](p), tile.scores(p))
                    << mode.name << " tile " << t << " palette " << p;
                const CellIndices indices = TileIndices(cells, p, t % 3, t / 3);
                for (int i = 0; i < 1024; ++i) {
                    const int k = indices[static_cast<std::size_t>(i)];
                    ASSERT_EQ(k == 0 ? 15 : k, tile.converted(i / 32 + 1, i % 32 + 1, p))
                        << mode.name << " tile " << t << " palette " << p << " cell " << i;
                }
                const double score = tile.scores(p);
                summed[p] += mode.settings.matching == Matching::Perceptual ? score : score * score;
            }
        }
        for (int p = 1; p <= 16; ++p) {
            const double whole =
                mode.settings.matching == Matching::Perceptual ? summed[p] : std::sqrt(summed[p]);
            EXPECT_NEAR(cells.scores(p), whole, 1e-9 * whole) << mode.name << " palette " << p;
        }
        EXPECT_EQ(cells.rank, RankPalettes(cells.scores));
    }
}

// A box that is not whole tiles, nor whole blocks of cells, still converts every cell, and the
// speckled conversion draws once for every one of them.
TEST(BoxConversion, ABoxOfOddSizeConvertsEveryCellAndHasNoTiles) {
    const Palettes palettes;
    const CellBox box = VariedBox({33, 7}, 3);
    for (const Mode& mode : kModes) {
        FixedSequenceRandom random({0.25f, 0.75f, 0.5f});
        const BoxConversion cells = ConvertCells(box, palettes.InForce(), mode.settings, random);
        EXPECT_TRUE(cells.tileScores.empty()) << mode.name;
        for (int p = 1; p <= 16; ++p) {
            ASSERT_EQ(cells.Indices(p).size(), 231u);
            for (const std::int16_t k : cells.Indices(p)) {
                ASSERT_EQ(k == 0, p == 7) << mode.name << " palette " << p;
                if (k != 0) {
                    ASSERT_EQ(palettes.valid(k, p), -1) << mode.name << " palette " << p;
                }
            }
        }
        const bool speckled = mode.settings.method == ConversionMethod::Speckled;
        EXPECT_EQ(random.DrawCount(), speckled ? 16u * 231u : 0u) << mode.name;
    }
    // The last cell, past the last whole block of sixteen, is matched like any other.
    FixedSequenceRandom none({0.5f});
    const BoxConversion closest = ConvertCells(box, palettes.InForce(), kModes[0].settings, none);
    Surface single;
    single.Fill(box.Cell(32, 6));
    const ConversionResult alone =
        ConvertBox(single, palettes.InForce(), kModes[0].settings, none, StartingConversion());
    for (int p = 1; p <= 16; ++p) {
        if (p != 7) {
            EXPECT_EQ(closest.Indices(p).back(), alone.converted(1, 1, p)) << "palette " << p;
        }
    }
}

} // namespace
