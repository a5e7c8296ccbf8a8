// The TIFF row reader gives, in every sampling mode, the box Qt's full decode gives, for every
// layout it reads, and leaves the others to the full decode.
#include "convert/PictureFixtures.h"
#include "convert/StreamedSampling.h"
#include "convert/TiffFixtures.h"

#include "convert/QtGuiHeldPicture.h"
#include "convert/QtGuiRowReaders.h"
#include "convert/QtGuiTiffRowReader.h"
#include "convert/RowSink.h"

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

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// What the row readers make of a file: its boxes, or the words they refuse it in.
struct StreamOutcome {
    std::optional<StreamedPicture> picture;
    std::string refusal;
};

StreamOutcome StreamOrRefuse(const QString& path, const SamplingRequest& request) {
    StreamOutcome outcome;
    try {
        outcome.picture = StreamPictureFile(path, std::span(&request, 1));
    } catch (const std::runtime_error& refused) {
        outcome.refusal = refused.what();
    }
    return outcome;
}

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
        const QByteArray bytes = FileBytes(whole);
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
        const StreamOutcome streamed = StreamOrRefuse(path, stretch);
        const std::string refusal = fixtures::FileDecodeFailure(path);
        if (refusal != "(it decoded)") {
            ++refused;
            EXPECT_FALSE(streamed.picture) << "cut at " << cut;
            EXPECT_TRUE(streamed.refusal.empty() || streamed.refusal == refusal) << "cut at " << cut;
        } else if (streamed.picture) {
            EXPECT_EQ(streamed.picture->boxes.front().Tile(0, 0), fixtures::SampledFile(path, false))
                << "cut at " << cut;
        }
    }
    EXPECT_GT(refused, 0);
}

} // namespace

namespace {

// The strips or tiles, by index, that hold none of the rows a stretch by points reads.
std::vector<std::uint32_t> UnsampledStriles(const QString& path, const SamplingRequest& request) {
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "r");
    std::vector<std::uint32_t> unsampled;
    if (!tiff) {
        return unsampled;
    }
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t band = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    const bool tiled = TIFFIsTiled(tiff) != 0;
    TIFFGetField(tiff, tiled ? TIFFTAG_TILELENGTH : TIFFTAG_ROWSPERSTRIP, &band);
    const std::uint32_t across = tiled ? TIFFNumberOfTiles(tiff) / ((height + band - 1) / band) : 1;
    const RowSink sink(static_cast<int>(width), static_cast<int>(height), request.stretchOption,
                       request.options, request.box);
    for (std::uint32_t top = 0, index = 0; top < height; top += band, index += across) {
        if (sink.NextWantedRow(static_cast<int>(top)) >= static_cast<int>(top + band)) {
            for (std::uint32_t i = 0; i < across; ++i) {
                unsampled.push_back(index + i);
            }
        }
    }
    TIFFClose(tiff);
    return unsampled;
}

// The file with the compressed data of the given strips or tiles overwritten.
QByteArray WithDamagedStriles(const QString& path, const std::vector<std::uint32_t>& striles) {
    QByteArray bytes = FileBytes(path);
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "r");
    for (const std::uint32_t s : striles) {
        const auto offset = static_cast<qsizetype>(TIFFGetStrileOffset(tiff, s));
        const auto count = static_cast<qsizetype>(TIFFGetStrileByteCount(tiff, s));
        bytes.replace(offset, count, QByteArray(count, '\xFF'));
    }
    TIFFClose(tiff);
    return bytes;
}

} // namespace

// A compressed strip or tile that no sampled row lies in is not decoded: damage inside one does not
// change the box, which is what the undamaged file gives, while the area average, which reads every
// row, refuses the damaged file in the full decode's words.
TEST(TiffRowReader, StripsNoSampleFallsInAreNotDecoded) {
    QTemporaryDir dir;
    const TiffColours layouts[] = {TiffColours::Rgb8, TiffColours::Palette8, TiffColours::Rgb16};
    for (const bool tiled : {false, true}) {
        for (const TiffColours colours : layouts) {
            if (tiled && colours != TiffColours::Rgb8) {
                continue;
            }
            TiffKind kind;
            kind.colours = colours;
            kind.compression = COMPRESSION_LZW;
            kind.tiled = tiled;
            kind.rowsPerStrip = 3;
            const std::string name = fixtures::TiffKindName(kind);
            const QString whole = dir.filePath("whole.tif");
            ASSERT_TRUE(fixtures::WriteTiff(whole, 120, 2400, kind)) << name;
            const SamplingRequest points;
            const std::vector<std::uint32_t> unsampled = UnsampledStriles(whole, points);
            ASSERT_FALSE(unsampled.empty()) << name;
            const QString damaged =
                fixtures::WriteBytes(dir, "damaged.tif", WithDamagedStriles(whole, unsampled));

            const std::optional<StreamedPicture> expected = StreamTiffFile(whole, std::span(&points, 1));
            const std::optional<StreamedPicture> streamed = StreamTiffFile(damaged, std::span(&points, 1));
            ASSERT_TRUE(expected && streamed) << name;
            EXPECT_EQ(streamed->boxes, expected->boxes) << name;
            EXPECT_EQ(expected->boxes.front().Tile(0, 0), fixtures::SampledFile(whole, false)) << name;

            SamplingRequest area;
            area.options.sampling = Sampling::AreaAverage;
            const StreamOutcome averaged = StreamOrRefuse(damaged, area);
            EXPECT_FALSE(averaged.picture) << name;
            EXPECT_EQ(averaged.refusal, fixtures::FileDecodeFailure(damaged)) << name;
        }
    }
}

// A small file claiming a large picture is refused while its first strip is read, in the full
// decode's words, in every mode: it is never handed on to be decoded whole.
TEST(TiffRowReader, ASmallFileClaimingALargePictureIsRefusedByTheRowReader) {
    QTemporaryDir dir;
    const QString path = fixtures::WriteBytes(dir, "claims.tif", fixtures::TinyTiffClaiming(3000, 2000));
    const std::string refusal = fixtures::FileDecodeFailure(path);
    ASSERT_NE(refusal, "(it decoded)");
    for (const SamplingRequest& request : fixtures::EveryModeOf(3000, 2000)) {
        const StreamOutcome streamed = StreamOrRefuse(path, request);
        EXPECT_FALSE(streamed.picture);
        EXPECT_EQ(streamed.refusal, refusal);
    }
}

// Qt's reader takes no file without a photometric tag, however libtiff would default it, so
// neither does the row reader.
TEST(TiffRowReader, AFileWithoutAPhotometricTagIsLeftToTheFullDecode) {
    QTemporaryDir dir;
    for (const TiffColours colours : {TiffColours::Rgb8, TiffColours::Grey8}) {
        TiffKind kind;
        kind.colours = colours;
        const QString whole = dir.filePath("whole.tif");
        ASSERT_TRUE(fixtures::WriteTiff(whole, 300, 200, kind));
        QByteArray bytes = FileBytes(whole);
        ASSERT_EQ(bytes.left(2), "II");
        auto u16 = [&bytes](qsizetype at) {
            return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8;
        };
        const qsizetype directory = u16(4) | static_cast<qsizetype>(u16(6)) << 16;
        bool renamed = false;
        for (int entry = 0; entry < u16(directory); ++entry) {
            const qsizetype at = directory + 2 + 12 * entry;
            if (u16(at) == TIFFTAG_PHOTOMETRIC) {
                bytes[at] = static_cast<char>(TIFFTAG_THRESHHOLDING & 0xFF); // the next tag: still in order
                renamed = true;
            }
        }
        ASSERT_TRUE(renamed);
        const QString path = fixtures::WriteBytes(dir, "unnamed.tif", bytes);
        const SamplingRequest stretch;
        EXPECT_FALSE(StreamTiffFile(path, std::span(&stretch, 1))) << fixtures::TiffKindName(kind);
        EXPECT_NE(fixtures::FileDecodeFailure(path), "(it decoded)") << fixtures::TiffKindName(kind);
    }
}
