/*
 * Encodes images of several pixel formats as PNG, reads them back with Qt's own reader and
 * compares size, alpha, resolution and pixels.
 */
#include "sheet/QtGuiPngWriter.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

QImage ReadPng(const std::vector<std::uint8_t>& bytes) {
    return QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "PNG");
}

// Every pixel different in each channel, so that a channel read from the wrong byte shows.
QImage Varied(QImage::Format format, bool withAlpha) {
    // With a width of 37, rows of 3 bytes or 1 byte per pixel do not end on a multiple of 4, so
    // QImage pads them. A writer that ignored the padding would shift the rows.
    QImage image(37, 23, format);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = withAlpha ? (x * 7 + y * 11) % 256 : 255;
            image.setPixelColor(x, y, QColor(x * 6, y * 11, (x * y) % 256, alpha));
        }
    }
    return image;
}

TEST(PngWriter, EveryPixelAndTheResolutionSurviveAReadBack) {
    struct Case {
        QImage::Format format;
        bool alpha;
    };
    for (const Case c : {Case{QImage::Format_RGB32, false}, Case{QImage::Format_ARGB32, true},
                         Case{QImage::Format_ARGB32_Premultiplied, false}, Case{QImage::Format_RGB888, false},
                         Case{QImage::Format_Grayscale8, false}}) {
        QImage image = Varied(c.format, c.alpha);
        // PNG stores the resolution in whole pixels per metre, so 300 / 0.0254, about 11811, comes
        // back exactly.
        image.setDotsPerMeterX(11811); // 300 dots per inch
        image.setDotsPerMeterY(11811);
        const std::optional<std::vector<std::uint8_t>> png = EncodePng(image);
        ASSERT_TRUE(png.has_value()) << c.format;
        const QImage read = ReadPng(*png);
        ASSERT_EQ(read.size(), image.size()) << c.format;
        // The premultiplied format counts as having alpha even though its pixels here are opaque.
        EXPECT_EQ(read.hasAlphaChannel(), image.hasAlphaChannel()) << c.format;
        EXPECT_EQ(read.dotsPerMeterX(), 11811) << c.format;
        EXPECT_EQ(read.dotsPerMeterY(), 11811) << c.format;
        // Taken from the image and not from the formula, since the grey format has already dropped
        // the colours. Both sides are converted because the reader chooses its own format.
        const QImage expected = image.convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(read.convertToFormat(QImage::Format_ARGB32), expected) << c.format;
    }
}

TEST(PngWriter, ANullImageIsNotEncoded) {
    EXPECT_EQ(EncodePng(QImage()), std::nullopt);
}

} // namespace
