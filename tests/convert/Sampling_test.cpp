/*
 * Checks how a picture of any size becomes a 32 x 32 box, either stretched by averaging point
 * samples or copied unscaled into the middle of a white one. The first tests pin down the pieces
 * (the choice to stretch, the sample positions, the centring offsets), and the later ones compare
 * whole boxes with a reference worked out here in integers. SamplePicture is then checked to join
 * the pieces: it must agree with StretchPicture or with the centred copy. The last test carries
 * the same rules over to boxes of several tiles through SampleCells. Tests share no state.
 */
#include "convert/Sampling.h"

#include "convert/PictureFrame.h"

#include "PixelFixtures.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr PackedColor kWhite = PackColor(255, 255, 255);

// The stretch in exact rational arithmetic, in 128ths of a pixel: columns x * W / 32 + j * W / 128,
// rows from floor(y * H / 32) in steps of H / 128 up to (y + 1) * H / 32 - H / 128.
PackedColor ExactStretchCell(const PixelView& view, int x, int y) {
    const long long w = view.width;
    const long long h = view.height;
    long long red = 0, green = 0, blue = 0, n = 0;
    // Positions are numerators over 128, so no rounding enters before the final division. For w =
    // 100 and x = 1 they are 400, 500, 600 and 700, which fall in columns 3, 3, 4 and 5.
    for (long long j = 0; j < 4; ++j) {
        const int column = static_cast<int>((4 * x * w + j * w) / 128);
        // The division by 32 comes first and drops the fraction, so sampling starts at a whole
        // row. For h = 40 and y = 3 that is row 3 (384), not 3.75 (480).
        const long long start = 128 * ((y * h) / 32);
        // The bound is inclusive and lies one step short of the next cell's exact top. With h = 40
        // and y = 3 it is 600, so 384, 424, 464, 504, 544 and 584 are taken: six samples. The
        // start is at or above the cell's exact top, so n is at least 4.
        for (long long at = start; at <= 4 * (y + 1) * h - h; at += h) {
            const Rgb c = SplitColor(view.Pixel(column, static_cast<int>(at / 128)));
            red += c.red;
            green += c.green;
            blue += c.blue;
            ++n;
        }
    }
    // Each channel is a sum of non-negative values, so the integer division rounds the average
    // down.
    return PackColor(static_cast<int>(red / n), static_cast<int>(green / n), static_cast<int>(blue / n));
}

TEST(Sampling, StretchesOnlyPicturesLargerThan32OrWhenAsked) {
    struct Case {
        float w, h;
        bool option, stretches;
    };
    // Exactly 32 does not count as larger, and one side over 32 is enough to stretch the whole
    // picture.
    const Case cases[] = {
        {32, 32, false, false}, {31, 31, false, false}, {20, 10, false, false}, {1, 1, false, false},
        {33, 10, false, true},  {10, 33, false, true},  {33, 33, false, true},  {32, 32, true, true},
        {1, 1, true, true},     {100, 40, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShouldStretch(c.w, c.h, c.option), c.stretches)
            << c.w << " x " << c.h << " option " << c.option;
    }
}

TEST(Sampling, TakesFourHorizontalPositionsAQuarterCellApart) {
    for (const int width : {1, 10, 20, 31, 32, 33, 100, 127, 640, 5472}) {
        for (int x = 0; x < 32; ++x) {
            const std::vector<float> positions = HorizontalSamplePositions(width, x);
            ASSERT_EQ(positions.size(), 4u) << "width " << width << " column " << x;
            for (int j = 0; j < 4; ++j) {
                // Exact equality holds although the positions are floats: each is a whole number
                // of 128ths, at most 127 * 5472 = 694944 of them, which a float's 24-bit
                // significand stores without loss.
                EXPECT_EQ(positions[static_cast<std::size_t>(j)],
                          static_cast<double>(x) * width / 32 + static_cast<double>(j) * width / 128)
                    << "width " << width << " column " << x << " position " << j;
            }
        }
    }
}

TEST(Sampling, StartsVerticalPositionsRoundedDownSoLowPicturesTakeMore) {
    for (const int height : {1, 10, 16, 31, 33, 40, 100, 127, 128, 200, 3648}) {
        for (int y = 0; y < 32; ++y) {
            const std::vector<float> positions = VerticalSamplePositions(height, y);
            const double exact = static_cast<double>(y) * height / 32;
            const double fraction = exact - std::floor(exact);
            // Rounding the start down adds the dropped fraction to the stretch of rows covered,
            // and each full step of height / 128 in it gives one more sample. At height 10, row 1
            // starts at 0 instead of 0.3125, which is four steps of 0.078125, so it takes 8
            // samples.
            const auto expected = static_cast<std::size_t>(4 + std::floor(fraction * 128 / height));
            ASSERT_EQ(positions.size(), expected) << "height " << height << " row " << y;
            EXPECT_EQ(positions.front(), std::floor(exact)) << "height " << height << " row " << y;
            // From 128 rows up a step is at least one pixel, while the dropped fraction is less
            // than one, so no extra sample fits.
            if (height >= 128) {
                EXPECT_EQ(positions.size(), 4u) << "height " << height << " row " << y;
            }
        }
    }
    // 40 pixels high: the fractional part of y * 1.25 cycles 0, 0.25, 0.5, 0.75.
    const std::size_t counts[] = {4, 4, 5, 6};
    for (int y = 0; y < 32; ++y) {
        // A step is 0.3125 here, so the fractions hold 0, 0.8, 1.6 and 2.4 steps, and only the
        // whole ones add to the four samples.
        EXPECT_EQ(VerticalSamplePositions(40, y).size(), counts[y % 4]) << "row " << y;
    }
}

TEST(Sampling, StretchAveragesThePointSamplesOfEachCellAndRoundsDown) {
    const std::pair<int, int> sizes[] = {{1, 1},   {16, 16},  {20, 10},   {31, 31},   {32, 32},
                                         {33, 10}, {100, 40}, {127, 129}, {300, 200}, {1000, 37}};
    for (const auto& [w, h] : sizes) {
        const TestPicture picture(w, h, Varied);
        Surface box;
        StretchPicture(picture.View(), box);
        for (int x = 0; x < 32; ++x) {
            for (int y = 0; y < 32; ++y) {
                ASSERT_EQ(box.Pixel(x, y), ExactStretchCell(picture.View(), x, y))
                    << w << " x " << h << " at column " << x << " row " << y;
            }
        }
    }
}

// Red depends on the row alone, so the horizontal samples cannot blur the result. A fixed divisor
// of four would give 66 / 4 = 16 for row 2 instead of 13.
TEST(Sampling, EachCellIsDividedByItsOwnCount) {
    // 100 x 40, red = 6 * row: rows 2 and 3 of the box take 5 and 6 vertical samples.
    const TestPicture picture(100, 40, [](int, int y) { return Opaque(6 * y, 0, 0); });
    Surface box;
    StretchPicture(picture.View(), box);
    EXPECT_EQ(SplitColor(box.Pixel(0, 0)).red, 0);  // rows 0, 0, 0, 0
    EXPECT_EQ(SplitColor(box.Pixel(0, 2)).red, 13); // rows 2, 2, 2, 2, 3: 66 / 5
    EXPECT_EQ(SplitColor(box.Pixel(0, 3)).red, 20); // rows 3, 3, 3, 3, 4, 4: 120 / 6
}

TEST(Sampling, StretchingSmallPicturesRepeatsTheirPixels) {
    const TestPicture sixteen(16, 16, Varied);
    Surface box;
    StretchPicture(sixteen.View(), box);
    for (int x = 0; x < 32; ++x) {
        for (int y = 0; y < 32; ++y) {
            // A cell covers half a source pixel in each direction and its samples stay inside that
            // pixel, even in odd rows, where the rounded-down start takes eight of them. The
            // average is therefore the pixel itself.
            ASSERT_EQ(box.Pixel(x, y), sixteen.View().Pixel(x / 2, y / 2)) << "column " << x << " row " << y;
        }
    }
    // The extreme case for extra samples: row 31 starts at 0 instead of 31/32 and takes 4 + 124 =
    // 128 of them, all from the only row.
    const TestPicture one(1, 1, [](int, int) { return Opaque(10, 20, 30); });
    StretchPicture(one.View(), box);
    for (int x = 0; x < 32; ++x) {
        for (int y = 0; y < 32; ++y) {
            ASSERT_EQ(box.Pixel(x, y), PackColor(10, 20, 30)) << "column " << x << " row " << y;
        }
    }
}

TEST(Sampling, CentringOffsetsRoundDown) {
    struct Case {
        float w, h;
        CentreOffsets offsets;
    };
    // Half the free space is rounded down, so an odd remainder leaves the wider margin at the
    // right or bottom: a height of 3 leaves 29 rows, 14 above and 15 below.
    const Case cases[] = {{32, 32, {0, 0}}, {31, 31, {0, 0}}, {20, 10, {6, 11}},
                          {1, 1, {15, 15}}, {2, 3, {15, 14}}, {32, 1, {0, 15}}};
    for (const Case& c : cases) {
        EXPECT_EQ(CentringOffsets(c.w, c.h), c.offsets) << c.w << " x " << c.h;
    }
}

TEST(Sampling, CentringCopiesThePictureUnscaledOntoWhite) {
    const std::pair<int, int> sizes[] = {{32, 32}, {31, 31}, {20, 10}, {1, 1}};
    for (const auto& [w, h] : sizes) {
        // The picture holds no white, so white in the box is the margin.
        const TestPicture picture(w, h, [](int x, int y) { return Opaque(x, y, 100); });
        Surface box;
        // A colour that is neither white nor in the picture, so a margin cell that sampling failed
        // to overwrite would show.
        box.Fill(PackColor(1, 2, 3));
        SamplePicture(picture.View(), false, box);
        const CentreOffsets at = CentringOffsets(static_cast<float>(w), static_cast<float>(h));
        for (int x = 0; x < 32; ++x) {
            for (int y = 0; y < 32; ++y) {
                const bool inside = x >= at.x && x < at.x + w && y >= at.y && y < at.y + h;
                const PackedColor expected = inside ? PackColor(x - at.x, y - at.y, 100) : kWhite;
                ASSERT_EQ(box.Pixel(x, y), expected) << w << " x " << h << " at column " << x << " row " << y;
            }
        }
    }
}

TEST(Sampling, The20By10PictureOccupiesColumns6To25AndRows11To20) {
    const TestPicture picture(20, 10, [](int, int) { return Opaque(0, 0, 0); });
    Surface box;
    SamplePicture(picture.View(), false, box);
    for (int x = 0; x < 32; ++x) {
        for (int y = 0; y < 32; ++y) {
            // The bounds are written out instead of taken from CentringOffsets, so an error there
            // cannot hide here: (32 - 20) / 2 = 6 and 6 + 20 - 1 = 25 across, 11 and 20 down.
            const bool inside = x >= 6 && x <= 25 && y >= 11 && y <= 20;
            ASSERT_EQ(box.Pixel(x, y), inside ? PackColor(0, 0, 0) : kWhite)
                << "column " << x << " row " << y;
        }
    }
}

TEST(Sampling, A32By32PictureGivesTheSameBoxStretchedOrCentred) {
    const TestPicture picture(32, 32, Varied);
    Surface centred;
    Surface stretched;
    SamplePicture(picture.View(), false, centred);
    SamplePicture(picture.View(), true, stretched);
    // At this size the four samples in each direction lie a quarter pixel apart within one pixel,
    // so averaging changes nothing.
    EXPECT_EQ(centred, stretched);
    for (int x = 0; x < 32; ++x) {
        for (int y = 0; y < 32; ++y) {
            ASSERT_EQ(centred.Pixel(x, y), picture.View().Pixel(x, y)) << "column " << x << " row " << y;
        }
    }
}

TEST(Sampling, StretchItStretchesSmallPicturesAndLargeOnesAreStretchedAnyway) {
    const TestPicture small(20, 10, Varied);
    Surface box;
    Surface stretched;
    StretchPicture(small.View(), stretched);
    SamplePicture(small.View(), true, box);
    EXPECT_EQ(box, stretched);

    const TestPicture wide(33, 10, Varied);
    StretchPicture(wide.View(), stretched);
    // The option is off, but a width of 33 is past the limit by itself.
    SamplePicture(wide.View(), false, box);
    EXPECT_EQ(box, stretched);
}

TEST(Sampling, TransparentPixelsReadAsWhite) {
    const std::uint32_t pixels[] = {0x00123456u, 0x80FF0000u, 0xFF0A141Eu};
    // The 12 is the length of the row in bytes, three pixels of four bytes each.
    const PixelView view{3, 1, 12, reinterpret_cast<const std::uint8_t*>(pixels)};
    EXPECT_EQ(view.Pixel(0, 0), kWhite);
    // Alpha is 0x80 = 128, so the pixel is blended over white: green is (0 + 32385 + 127) / 255 =
    // 127, and red stays 255.
    EXPECT_EQ(view.Pixel(1, 0), PackColor(255, 127, 127)); // (c * 128 + 255 * 127 + 127) / 255
    EXPECT_EQ(view.Pixel(2, 0), PackColor(10, 20, 30));
}

TEST(Sampling, APictureWithoutPixelsGivesAWhiteBox) {
    Surface box;
    box.Fill(PackColor(1, 2, 3));
    // The earlier fill must be gone afterwards: a view without pixels still clears the box, even
    // when stretching is asked for.
    SamplePicture(PixelView{}, true, box);
    Surface white;
    white.Fill(kWhite);
    EXPECT_EQ(box, white);
}

} // namespace

// A larger box is the 32 x 32 box of each part of the picture it covers, side by side, in both
// samplings, when the picture's size is a power of two (so that each cell's positions are exact);
// a picture smaller than the box is centred in it.
TEST(SamplingBoxes, ALargerBoxIsTheBoxOfEachPartOfThePicture) {
    const TestPicture picture(256, 128, Varied);
    struct Case {
        BoxSize size;
        Sampling sampling;
    };
    for (const Case& c : {Case{{64, 32}, Sampling::SamplePoints}, Case{{64, 32}, Sampling::AreaAverage},
                          Case{{32, 64}, Sampling::AreaAverage}, Case{{64, 64}, Sampling::SamplePoints}}) {
        PictureOptions options;
        options.sampling = c.sampling;
        CellBox box(c.size);
        SampleCells(picture.View(), false, options, box);
        const int across = c.size.columns / 32;
        const int down = c.size.rows / 32;
        for (int row = 0; row < down; ++row) {
            for (int column = 0; column < across; ++column) {
                // A 64 x 32 box splits the picture into two parts of 128 x 128, and a 64 x 64 box
                // into four of 128 x 64.
                const int w = picture.width / across;
                const int h = picture.height / down;
                Surface part;
                // Each part is larger than 32 both ways, so it is stretched although the option is
                // off, just as the whole picture is for the larger box.
                SamplePicture(FramedView(picture.View(), {column * w, row * h, w, h}), false, options, part);
                EXPECT_EQ(box.Tile(column, row), part)
                    << c.size.columns << " x " << c.size.rows << " tile " << column << ", " << row;
            }
        }
    }

    const TestPicture small(40, 20, Varied);
    CellBox box(BoxSize{64, 32});
    // The limit for stretching follows the box: 40 columns would be stretched for a 32-wide box
    // but fit into 64. The offsets are (64 - 40) / 2 = 12 and (32 - 20) / 2 = 6.
    SampleCells(small.View(), false, PictureOptions{}, box);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool inside = x >= 12 && x < 52 && y >= 6 && y < 26;
            ASSERT_EQ(box.Cell(x, y), inside ? small.View().Pixel(x - 12, y - 6) : PackColor(255, 255, 255))
                << x << ", " << y;
        }
    }
}
