/*
 * Builds pixel art in memory from a formula, so the colour of any art pixel can be computed again
 * when a result is compared. Each test paints a TestPicture, usually by enlarging an Art through
 * Upscaled, and hands its view to grid finding, to the reduction to art pixels or to the sampling
 * of a 32 x 32 box. The answers are then held against Art::At and the backdrop by exact equality,
 * so a blended or shifted colour fails. The tests share only helpers and constants, no changing
 * state, and can run in any order.
 */
#include "convert/PixelArt.h"

#include "convert/Sampling.h"

#include "PixelFixtures.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Art pixels in a handful of saturated colours, neighbours mostly different, none near white.
struct Art {
    int columns;
    int rows;
    // The formula picks one of the seven inks: (0, 0) gives 0, (1, 0) gives 3 + 1 = 4 and (1, 1)
    // gives 3 + 5 + 2 + 0 = 10, so ink 3. Indices are not held against columns and rows; a caller
    // must rule out positions outside the art first, or it gets an ink there too.
    PackedColor At(int i, int j) const {
        static constexpr PackedColor kInks[] = {
            PackColor(200, 30, 40),  PackColor(20, 150, 60), PackColor(30, 40, 190), PackColor(230, 200, 20),
            PackColor(120, 20, 140), PackColor(10, 10, 10),  PackColor(240, 120, 10)};
        return kInks[static_cast<unsigned>(i * 3 + j * 5 + i * j * 2 + (i ^ j)) % 7];
    }
};

std::uint32_t ArgbOf(PackedColor color) {
    const Rgb c = SplitColor(color);
    return Opaque(c.red, c.green, c.blue);
}

// The unit depends on the use: picture pixels when given to Upscaled, whole art pixels when given
// to ExpectArt.
struct Margins {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Differs from every ink, so a border cell cannot pass for a cell of the art.
constexpr PackedColor kBackdrop = PackColor(250, 250, 245);

// `art` with every art pixel k x k picture pixels, inside margins of kBackdrop.
TestPicture Upscaled(const Art& art, int k, Margins margin = {}) {
    return TestPicture(margin.left + art.columns * k + margin.right,
                       margin.top + art.rows * k + margin.bottom, [&](int x, int y) {
                           const int ax = x - margin.left;
                           const int ay = y - margin.top;
                           // Must come before the division: integer division rounds towards zero,
                           // so -1 / k would be 0 and the margin would take the colours of the
                           // first art pixel.
                           if (ax < 0 || ay < 0 || ax >= art.columns * k || ay >= art.rows * k) {
                               return ArgbOf(kBackdrop);
                           }
                           return ArgbOf(art.At(ax / k, ay / k));
                       });
}

// The art pixels expected: `art` with `extra` art pixels of the backdrop round it.
void ExpectArt(const ArtPixels& found, const Art& art, Margins extra, const std::string& what) {
    // The sizes are asserted first because the loops below index by them. A failed ASSERT leaves
    // only this helper; the calling test goes on with its next case.
    ASSERT_EQ(found.columns, art.columns + extra.left + extra.right) << what;
    ASSERT_EQ(found.rows, art.rows + extra.top + extra.bottom) << what;
    for (int y = 0; y < found.rows; ++y) {
        for (int x = 0; x < found.columns; ++x) {
            const int ax = x - extra.left;
            const int ay = y - extra.top;
            const bool inside = ax >= 0 && ay >= 0 && ax < art.columns && ay < art.rows;
            ASSERT_EQ(found.At(x, y), inside ? art.At(ax, ay) : kBackdrop) << what << " at " << x << "," << y;
        }
    }
}

TEST(PixelArt, FindsTheGridOfArtUpscaledByEveryFactorInsideAnyBorder) {
    const Art art{9, 7};
    // Margins of whole art pixels plus a sliver of one picture pixel, which is dropped.
    struct Case {
        Margins margin;
        Margins extra;
    };
    for (int k = 2; k <= 12; ++k) {
        // From k = 3 on, one picture pixel is less than half an art pixel. At k = 2 it would be
        // exactly half, so those cases have no sliver.
        const int sliver = k >= 3 ? 1 : 0;
        const Case cases[] = {
            {{0, 0, 0, 0}, {0, 0, 0, 0}},
            {{k, 2 * k, 0, k}, {1, 2, 0, 1}},
            {{k + sliver, sliver, 3 * k + sliver, 2 * k}, {1, 0, 3, 2}},
            {{sliver, k + sliver, sliver, sliver}, {0, 1, 0, 0}},
        };
        for (const Case& c : cases) {
            const TestPicture picture = Upscaled(art, k, c.margin);
            const std::string what = "k=" + std::to_string(k) + " margins " + std::to_string(c.margin.left) +
                                     "," + std::to_string(c.margin.top) + "," +
                                     std::to_string(c.margin.right) + "," + std::to_string(c.margin.bottom);
            const std::optional<PixelGrid> grid = FindPixelGrid(picture.View());
            ASSERT_TRUE(grid.has_value()) << what;
            EXPECT_EQ(grid->size, k) << what;
            // A border is expected only when the backdrop shows on all four sides. A sliver is
            // enough for that, although it adds no art pixel.
            const bool ringed =
                c.margin.left > 0 && c.margin.top > 0 && c.margin.right > 0 && c.margin.bottom > 0;
            EXPECT_EQ(grid->border.has_value(), ringed) << what;
            ExpectArt(ArtPixelsOf(picture.View()), art, c.extra, what);
        }
    }
}

TEST(PixelArt, FindsTheGridWhenThePictureCutsIntoTheFirstArtPixels) {
    const Art art{8, 6};
    for (int k = 3; k <= 12; ++k) {
        const TestPicture whole = Upscaled(art, k);
        for (int cut = 1; cut < k; ++cut) {
            // The first `cut` columns and rows of picture pixels are gone; an art pixel cut to less
            // than half goes with them.
            const TestPicture cropped(whole.width - cut, whole.height - cut, [&](int x, int y) {
                // Steps by strideWords, not width, since each row ends in padding words. Pixel (0,
                // 0) of the cropped picture is (cut, cut) of the whole one.
                return whole.words[static_cast<std::size_t>((y + cut) * whole.strideWords + x + cut)];
            });
            const std::string what = "k=" + std::to_string(k) + " cut " + std::to_string(cut);
            const std::optional<PixelGrid> grid = FindPixelGrid(cropped.View());
            ASSERT_TRUE(grid.has_value()) << what;
            EXPECT_EQ(grid->size, k) << what;
            // The comparison is strict, so a first art pixel cut to exactly half is dropped too: k
            // = 4 with cut 2 gives 4 > 4, false, while k = 5 with cut 2 gives 6 > 5 and keeps it.
            const bool firstKept = 2 * (k - cut) > k;
            const ArtPixels found = ArtPixelsOf(cropped.View());
            ASSERT_EQ(found.columns, art.columns - (firstKept ? 0 : 1)) << what;
            ASSERT_EQ(found.rows, art.rows - (firstKept ? 0 : 1)) << what;
            const int skip = firstKept ? 0 : 1;
            // Opposite corners together with the size show a result that is shifted by an art
            // pixel at either end.
            EXPECT_EQ(found.At(0, 0), art.At(skip, skip)) << what;
            EXPECT_EQ(found.At(found.columns - 1, found.rows - 1), art.At(art.columns - 1, art.rows - 1))
                << what;
        }
    }
}

// Having no grid is not a failure for ArtPixelsOf: it then returns the picture pixel for pixel.
TEST(PixelArt, ArtOfOnePicturePixelAnArtPixelIsNoGridAndEveryPixelCounts) {
    const Art art{20, 12};
    const TestPicture picture = Upscaled(art, 1);
    EXPECT_FALSE(FindPixelGrid(picture.View()).has_value());
    ExpectArt(ArtPixelsOf(picture.View()), art, {}, "k=1");
}

TEST(PixelArt, APictureOfOneColourOrOfSmoothLightIsNotPixelArt) {
    const TestPicture flat(64, 64, [](int, int) { return Opaque(90, 120, 30); });
    EXPECT_FALSE(FindPixelGrid(flat.View()).has_value());
    // Light that changes a little at every pixel, with grain: nothing lines up in blocks.
    const TestPicture smooth(300, 200, [](int x, int y) {
        // The product wraps as unsigned arithmetic does, and the shift keeps its top three bits, a
        // value from 0 to 7.
        const int grain = static_cast<int>(
            (static_cast<unsigned>(x) * 2654435761u ^ static_cast<unsigned>(y) * 40503u) >> 29);
        // The channels reach at most 246, 209 and 156, so none spills into its neighbour when
        // Opaque shifts them together.
        return Opaque(40 + x * 200 / 300 + grain, 60 + y * 150 / 200, 100 + (x + y) % 50 + grain);
    });
    EXPECT_FALSE(FindPixelGrid(smooth.View()).has_value());
}

TEST(PixelArt, TwoArtPixelsThatDifferOnlyInOneRowAreNotOneBlock) {
    // A grid of 4 would cut through the one-pixel detail in the middle of each 8 x 8 block; the grid
    // must be the one that keeps it.
    const TestPicture picture(64, 64, [](int x, int y) {
        const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
        // The detail is the last 4 x 4 quarter of some 8 x 8 blocks, block (0, 0) among them. A
        // grid of 8 would put two colours into one art pixel there; edges at multiples of 4 fit
        // both the detail and the checker.
        const bool detail = x % 8 >= 4 && y % 8 >= 4 && (x / 8 + 2 * (y / 8)) % 3 == 0;
        return detail ? Opaque(200, 0, 0) : dark ? Opaque(20, 20, 20) : Opaque(200, 200, 200);
    });
    const std::optional<PixelGrid> grid = FindPixelGrid(picture.View());
    ASSERT_TRUE(grid.has_value());
    EXPECT_EQ(grid->size, 4);
}

// The cells of a 32 x 32 box sampled with "Pixel art".
CellBox SampledAsPixelArt(const TestPicture& picture, bool stretch) {
    PictureOptions options;
    options.sampling = Sampling::PixelArt;
    CellBox box;
    SampleCells(picture.View(), stretch, options, box);
    return box;
}

TEST(PixelArt, SmallArtIsCentredUnchangedOrEnlargedByWholeArtPixels) {
    for (const int side : {16, 24}) {
        const Art art{side, side};
        const TestPicture picture = Upscaled(art, 5); // larger than the box as it stands
        // 16 art pixels start at cell 8 and 24 at cell 4. This art has no border, so the cells
        // round it are expected white.
        const int offset = (32 - side) / 2;
        const CellBox centred = SampledAsPixelArt(picture, false);
        const CellBox stretched = SampledAsPixelArt(picture, true);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const bool inside = x >= offset && y >= offset && x < offset + side && y < offset + side;
                ASSERT_EQ(centred.Cell(x, y), inside ? art.At(x - offset, y - offset) : kWhite)
                    << side << " centred at " << x << "," << y;
                // The art pixel under the cell's centre: (x + 1/2) * side / 32.
                const int ax = (2 * x + 1) * side / 64;
                // With 24 art pixels, cells 0 to 3 take art pixels 0, 1, 1 and 2, so some are
                // doubled and others not; cell 31 takes the last, 63 * 24 / 64 = 23.
                const int ay = (2 * y + 1) * side / 64;
                ASSERT_EQ(stretched.Cell(x, y), art.At(ax, ay)) << side << " stretched at " << x << "," << y;
            }
        }
        if (side == 16) { // two cells a side for every art pixel
            // Fixed numbers that do not lean on the formula above: cells 6 and 7 both fall on art
            // column 3, cells 8 and 9 on art row 4.
            EXPECT_EQ(stretched.Cell(6, 9), art.At(3, 4));
            EXPECT_EQ(stretched.Cell(7, 8), art.At(3, 4));
        }
    }
}

TEST(PixelArt, ArtInABorderIsCentredOnTheBorderColour) {
    const Art art{10, 10};
    const TestPicture picture = Upscaled(art, 6, {6, 6, 6, 6}); // 12 x 12 art pixels with the border
    const CellBox box = SampledAsPixelArt(picture, false);
    // The 12 x 12 art starts at cell (32 - 12) / 2 = 10, so this cell lies outside it and is
    // filled with the border colour instead of white.
    EXPECT_EQ(box.Cell(0, 0), kBackdrop);
    EXPECT_EQ(box.Cell(10, 10), kBackdrop); // the border's own art pixel
    EXPECT_EQ(box.Cell(11, 11), art.At(0, 0));
    EXPECT_EQ(box.Cell(20, 20), art.At(9, 9));
}

TEST(PixelArt, LargerArtIsReducedToArtPixelsNeverBlended) {
    const Art art{45, 40};
    const TestPicture picture = Upscaled(art, 3);
    for (const bool stretch : {false, true}) {
        const CellBox box = SampledAsPixelArt(picture, stretch);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // Each axis is scaled by itself, so the box is filled with or without stretching.
                // Cell 31 takes art column 63 * 45 / 64 = 44 and art row 63 * 40 / 64 = 39, the
                // last of each.
                ASSERT_EQ(box.Cell(x, y), art.At((2 * x + 1) * 45 / 64, (2 * y + 1) * 40 / 64))
                    << x << "," << y;
            }
        }
    }
}

TEST(PixelArt, FollowsTheFrameChosenFirst) {
    const Art art{20, 10};
    const TestPicture picture = Upscaled(art, 4); // 80 x 40
    PictureOptions options;
    options.sampling = Sampling::PixelArt;
    options.framing = Framing::MiddleSquare; // 40 x 40 from x = 20: art columns 5..14
    CellBox box;
    SampleCells(picture.View(), false, options, box);
    // The frame leaves 10 x 10 art pixels, centred from cell (32 - 10) / 2 = 11. Its first column
    // is art column 20 / 4 = 5, hence the 5 added to each column here.
    EXPECT_EQ(box.Cell(11, 11), art.At(0 + 5, 0));
    EXPECT_EQ(box.Cell(20, 20), art.At(9 + 5, 9));
}

} // namespace
