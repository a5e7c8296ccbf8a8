/*
 * Pins the intake's time estimate by its order and its threshold rather than by exact
 * milliseconds, so the estimate can be retuned while these relations hold. The flag passed last
 * tells whether the picture is read whole or only for its stretch.
 */
#include "convert/IntakeCost.h"

#include <gtest/gtest.h>

namespace {

constexpr PictureFormat kFormats[] = {PictureFormat::Jpeg, PictureFormat::Png,  PictureFormat::Bmp,
                                      PictureFormat::Gif,  PictureFormat::WebP, PictureFormat::Tiff,
                                      PictureFormat::Ico};

TEST(IntakeCost, AHundredMegapixelsTakeLongInEveryFormatAndAMegapixelInNone) {
    for (const PictureFormat format : kFormats) {
        for (const bool whole : {false, true}) {
            // 12000 x 8400 is 100.8 megapixels, just over the hundred.
            EXPECT_TRUE(IntakeTakesLong({format, 12000, 8400}, whole)) << static_cast<int>(format);
            EXPECT_FALSE(IntakeTakesLong({format, 1000, 1000}, whole)) << static_cast<int>(format);
        }
    }
}

TEST(IntakeCost, AStretchedJpegIsQuickWhereReadingItWholeIsNot) {
    const PictureHeader photo{PictureFormat::Jpeg, 6000, 4000};
    EXPECT_FALSE(IntakeTakesLong(photo, false));
    EXPECT_TRUE(IntakeTakesLong(photo, true));
    // Only JPEG has a reader that skips the rows the stretch does not sample.
    EXPECT_TRUE(IntakeTakesLong({PictureFormat::Png, 6000, 4000}, false));
}

TEST(IntakeCost, TheTimeGrowsWithThePixels) {
    for (const PictureFormat format : kFormats) {
        EXPECT_LT(ExpectedIntakeMilliseconds({format, 2000, 1000}, true),
                  ExpectedIntakeMilliseconds({format, 2000, 2000}, true));
        // Equality is allowed because a format whose reader skips no rows may cost the same either
        // way.
        EXPECT_LE(ExpectedIntakeMilliseconds({format, 2000, 2000}, false),
                  ExpectedIntakeMilliseconds({format, 2000, 2000}, true));
    }
}

} // namespace
