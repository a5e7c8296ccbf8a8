// The TIFF row reader gives, in every sampling mode, the box Qt's full decode gives, for every
// layout it reads, and leaves the others to the full decode.
#include "convert/PictureFixtures.h"
#include "convert/StreamedSampling.h"
#include "convert/TiffFixtures.h"

#include "convert/QtGuiHeldPicture.h"
#include "convert/QtGuiRowReaders.h"
#include "convert/QtGuiTiffRowReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using fixtures::StreamsAsTheFullDecode;
using fixtures::TiffColours;
using fixtures::TiffKind;

struct Size {
    int width;
    int height;
};

TEST(TiffRowReader, EveryLayoutItReadsGivesTheFullDecodesBoxInEveryMode) {
    QTemporaryDir dir;
    const TiffColours read[] = {TiffColours::Rgb8, TiffColours::Rgb16, TiffColours::Palette8,
                                TiffColours::Grey8, TiffColours::WhiteIsZero8};
    const std::uint16_t compressions[] = {COMPRESSION_NONE, COMPRESSION_LZW, COMPRESSION_ADOBE_DEFLATE};
    // No multiple of a tile or a strip, a single row, wide, just over the box.
    const Size sizes[] = {{301, 203}, {517, 1}, {1001, 37}, {33, 40}};
    std::uint32_t seed = 1;
    for (const TiffColours colours : read) {
        for (const std::uint16_t compression : compressions) {
            for (const bool tiled : {false, true}) {
                for (const Size size : sizes) {
                    TiffKind kind;
                    kind.colours = colours;
                    kind.compression = compression;
                    kind.tiled = tiled;
                    kind.rowsPerStrip = 1 + seed % 11;
                    if (colours == TiffColours::Rgb8 && tiled && compression == COMPRESSION_NONE) {
                        continue; // Qt refuses these: a case below
                    }
                    const std::string name = fixtures::TiffKindName(kind) + "-" + std::to_string(size.width) +
                                             "x" + std::to_string(size.height);
                    const QString path = dir.filePath(QString::fromStdString(name) + ".tif");
                    ASSERT_TRUE(fixtures::WriteTiff(path, size.width, size.height, kind, seed++)) << name;
                    // Only 8-bit RGB is read by tiles as well; the rest by strips.
                    const bool streams = !tiled || colours == TiffColours::Rgb8;
                    EXPECT_EQ(StreamsAsTheFullDecode(path, name), streams) << name;
                }
            }
        }
    }
}

TEST(TiffRowReader, LayoutsQtReadsOtherwiseAndSmallPicturesGoToTheFullDecode) {
    QTemporaryDir dir;
    struct Case {
        TiffKind kind;
        Size size;
        bool qtReadsIt = true;
    };
    TiffKind rgba;
    rgba.colours = TiffColours::Rgba8;
    TiffKind cmyk;
    cmyk.colours = TiffColours::Cmyk8;
    TiffKind turned;
    turned.orientation = ORIENTATION_BOTRIGHT;
    const Case cases[] = {
        {rgba, {300, 200}}, {cmyk, {300, 200}}, {turned, {300, 200}}, {TiffKind{}, {32, 20}}};
    const SamplingRequest stretch;
    for (const Case& c : cases) {
        const std::string name = fixtures::TiffKindName(c.kind) + "-" + std::to_string(c.size.width);
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QString::fromStdString(name) + ".tif");
        ASSERT_TRUE(fixtures::WriteTiff(path, c.size.width, c.size.height, c.kind)) << name;
        EXPECT_FALSE(StreamTiffFile(path, std::span(&stretch, 1))) << name;
        Surface box;
        if (!c.qtReadsIt) {
            // Refused as Qt refuses it, in Qt's words.
            EXPECT_EQ(fixtures::DecodeFailure([&] {
                          TakePictureFile(path, false, PictureOptions{}, box);
                          return QImage();
                      }),
                      fixtures::FileDecodeFailure(path))
                << name;
            continue;
        }
        // The intake still takes it, through the full decode.
        const HeldPicture held = TakePictureFile(path, false, PictureOptions{}, box);
        EXPECT_EQ(box, fixtures::SampledFile(path, false)) << name;
        EXPECT_EQ(held.Width(), c.size.width) << name;
    }
}

// Cut short anywhere, a file is never streamed: the full decode refuses it or reads what Qt reads.
TEST(TiffRowReader, AFileCutShortAtAnyOffsetIsNeverStreamed) {
    QTemporaryDir dir;
    for (const std::uint16_t compression : {COMPRESSION_NONE, COMPRESSION_LZW}) {
        TiffKind kind;
        kind.compression = compression;
        const QString whole = dir.filePath("whole.tif");
        ASSERT_TRUE(fixtures::WriteTiff(whole, 40, 36, kind));
        QFile file(whole);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const SamplingRequest stretch;
        ASSERT_TRUE(StreamTiffFile(whole, std::span(&stretch, 1)));
        for (qsizetype cut = 0; cut < bytes.size(); ++cut) {
            const QString path = fixtures::WriteBytes(dir, "cut.tif", bytes.left(cut));
            EXPECT_FALSE(StreamTiffFile(path, std::span(&stretch, 1)))
                << fixtures::TiffKindName(kind) << " cut at " << cut << " of " << bytes.size();
        }
    }
}

// With its directory first, a file cut short opens with strips missing: skipping the strips no
// sampling reads must not hide that.
TEST(TiffRowReader, MissingStripsAreNoticedThoughTheSamplingSkipsThem) {
    QTemporaryDir dir;
    // A row to a strip, so that most strips hold no sampled row.
    const QByteArray bytes = fixtures::HeaderFirstTiff(100, 1000, 1);
    const QString whole = fixtures::WriteBytes(dir, "whole.tif", bytes);
    const SamplingRequest stretch;
    ASSERT_TRUE(StreamsAsTheFullDecode(whole, "header first"));
    int refused = 0;
    for (qsizetype cut = 200; cut < bytes.size(); cut += 997) {
        const QString path = fixtures::WriteBytes(dir, "cut.tif", bytes.left(cut));
        const std::optional<StreamedPicture> streamed = StreamTiffFile(path, std::span(&stretch, 1));
        if (fixtures::FileDecodeFailure(path) != "(it decoded)") {
            ++refused;
            EXPECT_FALSE(streamed) << "cut at " << cut;
        } else if (streamed) {
            EXPECT_EQ(streamed->boxes.front().Tile(0, 0), fixtures::SampledFile(path, false))
                << "cut at " << cut;
        }
    }
    EXPECT_GT(refused, 0);
}

} // namespace
