#include "convert/AreaSampling.h"
#include "convert/Sampling.h"

#include "PixelFixtures.h"

#include <gtest/gtest.h>
#include <string>

namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

PackedColor Grey(int v) {
    return PackColor(v, v, v);
}

struct Case {
    std::string name;
    TestPicture picture;
    // The expected grey of cell (x, y), worked out by hand from the covered areas: linear light
    // 0.5 is 188, 1 / 1.03125 is 252, 0.5 / 1.03125 is 185, 10 / 31.25 is 153.
    std::function<int(int x, int y)> grey;
};

TEST(AreaSampling, EachCellIsTheMeanOfTheAreaItCoversInLinearLight) {
    const Case cases[] = {
        // Each cell covers two white and two black pixels: mid grey as the eye sees it, not 127.
        {"64 x 64 checkerboard",
         TestPicture(64, 64, [](int x, int y) { return (x + y) % 2 ? kWhite : kBlack; }),
         [](int, int) { return 188; }},
        // Cells 1.03125 pixels wide: white columns 0, 16 and 32 reach into the cells beside them by
        // their covered parts only.
        {"33 x 33 with white columns 0, 16, 32",
         TestPicture(33, 33, [](int x, int) { return x == 0 || x == 16 || x == 32 ? kWhite : kBlack; }),
         [](int x, int) { return x == 0 || x == 31    ? 252
                                 : x == 15 || x == 16 ? 185
                                                      : 0; }},
        // 31.25 rows a cell; white down to row 509, so cell row 16 is 10 / 31.25 white. The one
        // column is spread over all 32.
        {"1 x 1000 strip", TestPicture(1, 1000, [](int, int y) { return y < 510 ? kWhite : kBlack; }),
         [](int, int y) { return y < 16    ? 255
                                 : y == 16 ? 153
                                           : 0; }},
        // Transparent pixels count over white.
        {"transparent", TestPicture(40, 40, [](int, int) { return 0x00000000u; }),
         [](int, int) { return 255; }},
    };
    for (const Case& c : cases) {
        Surface box;
        AreaAveragePicture(c.picture.View(), box);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                ASSERT_EQ(box.Pixel(x, y), Grey(c.grey(x, y))) << c.name << " at cell " << x << ", " << y;
            }
        }
    }
}

TEST(AreaSampling, KeepsAFlatColourExactlyAndAveragesEachComponentApart) {
    const TestPicture flat(517, 389, [](int, int) { return Opaque(12, 200, 77); });
    Surface box;
    AreaAveragePicture(flat.View(), box);
    Surface expected;
    expected.Fill(PackColor(12, 200, 77));
    EXPECT_EQ(box, expected);

    // Red and blue stripes: each component is averaged on its own.
    const TestPicture stripes(64, 32,
                              [](int x, int) { return x % 2 ? Opaque(255, 0, 0) : Opaque(0, 0, 255); });
    AreaAveragePicture(stripes.View(), box);
    EXPECT_EQ(box.Pixel(5, 5), PackColor(188, 0, 188));
}

TEST(AreaSampling, IsChosenByTheOptionAndTinyPicturesStillFollowTheirOption) {
    PictureOptions area;
    area.sampling = Sampling::AreaAverage;
    const TestPicture checker(64, 64, [](int x, int y) { return (x + y) % 2 ? kWhite : kBlack; });
    Surface points;
    Surface averaged;
    SamplePicture(checker.View(), false, points);
    SamplePicture(checker.View(), false, area, averaged);
    EXPECT_NE(points, averaged);
    EXPECT_EQ(averaged.Pixel(0, 0), Grey(188));

    // A 20 x 10 picture is centred with "Center it" whatever the sampling, and averaged when stretched.
    const TestPicture small(20, 10, Varied);
    Surface centred;
    SamplePicture(small.View(), false, centred);
    Surface centredToo;
    SamplePicture(small.View(), false, area, centredToo);
    EXPECT_EQ(centredToo, centred);
    Surface stretched;
    SamplePicture(small.View(), true, area, stretched);
    Surface pointStretched;
    SamplePicture(small.View(), true, pointStretched);
    EXPECT_NE(stretched, centred);
    // Enlarging, a cell lying inside one source pixel is that pixel.
    EXPECT_EQ(stretched.Pixel(0, 0), small.View().Pixel(0, 0));
    EXPECT_EQ(stretched.Pixel(31, 31), small.View().Pixel(19, 9));
}

} // namespace
