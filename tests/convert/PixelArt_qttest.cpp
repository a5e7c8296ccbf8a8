// Pixel art as users bring it: saved as JPEG (noise round every edge), and photographs, which must
// never pass for it.
#include "convert/JpegFixtures.h"

#include "convert/Conversion.h"
#include "convert/PixelArt.h"
#include "convert/QtGuiPictureDecoder.h"
#include "convert/Sampling.h"
#include "palette/ColorSets.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A 16 x 16 sprite in colours of one palette: colour index by art pixel, 0 for the backdrop.
int SpriteIndex(int i, int j) {
    const int di = i - 8, dj = j - 8;
    if (di * di + dj * dj > 49) {
        return 0;
    }
    return 1 + (i / 3 + 2 * (j / 2) + (i * j) % 3) % 15;
}

TEST(PixelArtJpeg, ASpriteSavedAsJpegKeepsItsGridAndEveryPaletteColour) {
    ColorTables colors;
    ChooseColorSet(colors, ColorSet::VendrickNew);
    constexpr int kPalette = 4;
    constexpr int kScale = 8;
    constexpr int kMargin = 11; // not a whole number of art pixels
    QTemporaryDir dir;
    for (const int quality : {85, 95}) {
        const QString path = dir.filePath(QString("sprite-q%1.jpg").arg(quality));
        fixtures::JpegKind kind;
        kind.quality = quality;
        const int side = 2 * kMargin + 16 * kScale;
        ASSERT_TRUE(fixtures::WriteJpegRows(path, side, side, kind, [&](int y, std::uint8_t* rgb) {
            for (int x = 0; x < side; ++x) {
                const int ax = x - kMargin, ay = y - kMargin;
                const bool art = ax >= 0 && ay >= 0 && ax < 16 * kScale && ay < 16 * kScale;
                const int k = art ? SpriteIndex(ax / kScale, ay / kScale) : 0;
                rgb[3 * x] = static_cast<std::uint8_t>(k ? colors.PaletteRed(k, kPalette) : 255);
                rgb[3 * x + 1] = static_cast<std::uint8_t>(k ? colors.PaletteGreen(k, kPalette) : 255);
                rgb[3 * x + 2] = static_cast<std::uint8_t>(k ? colors.PaletteBlue(k, kPalette) : 255);
            }
        }));
        const QImage image = DecodePictureFile(path);
        const std::optional<PixelGrid> grid = FindPixelGrid(ViewOf(image));
        ASSERT_TRUE(grid.has_value()) << quality;
        EXPECT_EQ(grid->size, kScale) << quality;

        PictureOptions options;
        options.sampling = Sampling::PixelArt;
        Surface box;
        SamplePicture(ViewOf(image), true, options, box);
        ColorValidTable valid;
        valid.Fill(-1);
        MersenneRandom random(1);
        const ConversionResult result =
            ConvertBox(box, {colors, valid}, ConverterSettingsOf(ConversionMethod::Closest, options), random,
                       StartingConversion());
        // The art is 16 art pixels plus one of the margin each side (11 pixels: one whole art pixel
        // and a sliver of 3 that is dropped), so 18 art pixels, stretched to 32 by nearest art pixel.
        int checked = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const int ax = (2 * x + 1) * 18 / 64 - 1;
                const int ay = (2 * y + 1) * 18 / 64 - 1;
                const bool art = ax >= 0 && ay >= 0 && ax < 16 && ay < 16;
                const int k = art ? SpriteIndex(ax, ay) : 0;
                if (k != 0) {
                    ASSERT_EQ(result.converted(y + 1, x + 1, kPalette), k)
                        << quality << " at " << x << "," << y;
                    ++checked;
                }
            }
        }
        EXPECT_GT(checked, 400);
    }
}

TEST(PixelArtJpeg, PhotographsAreNotTakenForPixelArt) {
    QTemporaryDir dir;
    struct Photo {
        int width, height, quality;
        unsigned seed;
    };
    for (const Photo& photo : {Photo{640, 480, 90, 1}, Photo{1200, 800, 97, 7}, Photo{333, 517, 80, 3}}) {
        const QString path = dir.filePath("photo.jpg");
        fixtures::JpegKind kind;
        kind.quality = photo.quality;
        ASSERT_TRUE(fixtures::WritePhotoJpeg(path, photo.width, photo.height, kind, photo.seed));
        EXPECT_FALSE(FindPixelGrid(ViewOf(DecodePictureFile(path))).has_value())
            << photo.width << " x " << photo.height;
    }
}

} // namespace
