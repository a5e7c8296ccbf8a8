// The WebP row reader gives, in every sampling mode, the box Qt's full decode gives, for lossy and
// lossless pictures with and without alpha, and leaves animations to the full decode.
#include "convert/PictureFixtures.h"
#include "convert/StreamedSampling.h"

#include "convert/QtGuiHeldPicture.h"
#include "convert/QtGuiRowReaders.h"

#include <QColorSpace>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using fixtures::StreamsAsTheFullDecode;

// A photo with grain, and for alpha a transparency that varies across it.
QImage WebpPicture(int width, int height, bool alpha) {
    QImage image = fixtures::Photo(width, height).convertToFormat(QImage::Format_ARGB32);
    std::uint32_t grain = 2463534242u + static_cast<std::uint32_t>(width);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            grain ^= grain << 13;
            grain ^= grain >> 17;
            grain ^= grain << 5;
            const int g = static_cast<int>(grain % 40);
            const int a = alpha ? (x * 255 / std::max(1, width - 1) + y) % 256 : 255;
            row[x] =
                qRgba(std::min(255, qRed(row[x]) + g), qGreen(row[x]), std::max(0, qBlue(row[x]) - g), a);
        }
    }
    return image;
}

QString WriteWebp(const QTemporaryDir& dir, const QString& name, const QImage& image, int quality) {
    const QString path = dir.filePath(name);
    QImageWriter writer(path, "webp");
    writer.setQuality(quality); // 100 is lossless in Qt's writer
    return writer.write(image) ? path : QString();
}

struct Size {
    int width;
    int height;
};

TEST(WebpRowReader, LossyAndLosslessWithAndWithoutAlphaGiveTheFullDecodesBoxInEveryMode) {
    QTemporaryDir dir;
    const Size sizes[] = {{301, 203}, {517, 1}, {1001, 37}, {33, 40}};
    for (const int quality : {60, 95, 100}) {
        for (const bool alpha : {false, true}) {
            for (const Size size : sizes) {
                const std::string name = "q" + std::to_string(quality) + (alpha ? "-alpha-" : "-") +
                                         std::to_string(size.width) + "x" + std::to_string(size.height);
                const QString path = WriteWebp(dir, QString::fromStdString(name) + ".webp",
                                               WebpPicture(size.width, size.height, alpha), quality);
                ASSERT_FALSE(path.isEmpty()) << name;
                EXPECT_TRUE(StreamsAsTheFullDecode(path, name)) << name << " was not streamed";
            }
        }
    }
}

// Qt's writer puts a colour profile in the extended container, before the picture's chunk.
TEST(WebpRowReader, ALosslessPictureWithAColourProfileGivesTheFullDecodesBox) {
    QTemporaryDir dir;
    for (const bool alpha : {false, true}) {
        QImage image = WebpPicture(517, 301, alpha);
        image.setColorSpace(QColorSpace::SRgb);
        const std::string name = alpha ? "profile-alpha" : "profile";
        const QString path = WriteWebp(dir, QString::fromStdString(name) + ".webp", image, 100);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        ASSERT_TRUE(bytes.contains("VP8X") && bytes.contains("ICCP") && bytes.contains("VP8L")) << name;
        EXPECT_TRUE(StreamsAsTheFullDecode(path, name)) << name << " was not streamed";
    }
}

TEST(WebpRowReader, SmallPicturesGoToTheFullDecode) {
    QTemporaryDir dir;
    const QString path = WriteWebp(dir, "small.webp", WebpPicture(30, 20, false), 80);
    const SamplingRequest stretch;
    EXPECT_FALSE(StreamPictureFile(path, std::span(&stretch, 1)));
    Surface box;
    TakePictureFile(path, false, PictureOptions{}, box);
    EXPECT_EQ(box, fixtures::SampledFile(path, false));
}

// Cut short anywhere, a file the full decode refuses is never streamed.
TEST(WebpRowReader, AFileCutShortAtAnyOffsetIsNeverStreamed) {
    QTemporaryDir dir;
    const SamplingRequest stretch;
    for (const int quality : {70, 100}) {
        const QString whole = WriteWebp(dir, "whole.webp", WebpPicture(60, 40, true), quality);
        QFile file(whole);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        ASSERT_TRUE(StreamPictureFile(whole, std::span(&stretch, 1)));
        for (qsizetype cut = 0; cut < bytes.size(); ++cut) {
            const QString path = fixtures::WriteBytes(dir, "cut.webp", bytes.left(cut));
            const std::optional<StreamedPicture> streamed = StreamPictureFile(path, std::span(&stretch, 1));
            if (fixtures::FileDecodeFailure(path) != "(it decoded)") {
                EXPECT_FALSE(streamed)
                    << "quality " << quality << " cut at " << cut << " of " << bytes.size();
            } else if (streamed) {
                EXPECT_EQ(streamed->boxes.front().Tile(0, 0), fixtures::SampledFile(path, false))
                    << "cut at " << cut;
            }
        }
    }
}

} // namespace

// Alpha data the header says nothing of (an extended file's flag, or a lossless bitstream's own):
// Qt leaves a lossy picture opaque, and a lossless picture's alpha in its pixels; either way the
// stream samples what the full decode samples.
TEST(WebpRowReader, AlphaDataTheHeaderDoesNotMentionIsSampledAsTheFullDecodeSamplesIt) {
    QTemporaryDir dir;
    struct Case {
        std::string name;
        int quality;
        bool profile; // an extended container for a lossless picture too
    };
    for (const Case& c :
         {Case{"lossy", 80, false}, Case{"lossless", 100, false}, Case{"lossless, extended", 100, true}}) {
        QImage image = WebpPicture(301, 203, true);
        if (c.profile) {
            image.setColorSpace(QColorSpace::SRgb);
        }
        const QString withAlpha = WriteWebp(dir, "alpha.webp", image, c.quality);
        QFile file(withAlpha);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        if (bytes.mid(12, 4) == "VP8X") {
            ASSERT_TRUE(bytes.contains(c.quality == 100 ? "VP8L" : "ALPH")) << c.name;
            bytes[20] = static_cast<char>(bytes[20] & ~0x10);
        } else {
            ASSERT_EQ(bytes.mid(12, 4), "VP8L") << c.name;
            ASSERT_FALSE(c.profile);
            bytes[24] = static_cast<char>(bytes[24] & ~0x10); // the bit after the width and height
        }
        const QString unflagged = fixtures::WriteBytes(dir, "unflagged.webp", bytes);
        EXPECT_TRUE(StreamsAsTheFullDecode(unflagged, c.name + ", alpha data, no alpha flag")) << c.name;
    }
}

// A stretch by points of a lossy picture reads few of its rows, so only those are made from the
// decoded planes: each box alone is the full decode's, for odd and even sides, with and without alpha.
TEST(WebpRowReader, ALossyPictureSampledAtFewRowsGivesTheFullDecodesBox) {
    QTemporaryDir dir;
    for (const Size size : {Size{301, 2001}, Size{300, 2400}, Size{2400, 1601}}) {
        for (const bool alpha : {false, true}) {
            const std::string name =
                std::to_string(size.width) + "x" + std::to_string(size.height) + (alpha ? " alpha" : "");
            const QString path = WriteWebp(dir, "tall.webp", WebpPicture(size.width, size.height, alpha), 80);
            const QImage full = DecodePictureFile(path);
            for (const SamplingRequest& request : fixtures::EveryModeOf(size.width, size.height)) {
                if (request.options.sampling != Sampling::SamplePoints) {
                    continue;
                }
                const std::optional<StreamedPicture> streamed =
                    StreamPictureFile(path, std::span(&request, 1));
                ASSERT_TRUE(streamed) << name;
                CellBox expected(request.box);
                SampleCells(ViewOf(full), request.stretchOption, request.options, expected);
                EXPECT_EQ(streamed->boxes.front(), expected)
                    << name << ", framing " << static_cast<int>(request.options.framing) << ", box "
                    << request.box.columns;
            }
        }
    }
}
