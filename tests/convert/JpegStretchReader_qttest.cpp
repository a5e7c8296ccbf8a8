// The JPEG reader that decodes only the stretch's rows gives the box the full decode gives, for every
// kind of file it takes, and leaves every file it does not take to the full decode.
#include "convert/JpegFixtures.h"
#include "convert/PictureFixtures.h"

#include "convert/QtGuiHeldPicture.h"
#include "convert/QtGuiJpegStretchReader.h"
#include "convert/QtGuiPictureDecoder.h"
#include "convert/Sampling.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using fixtures::JpegColours;
using fixtures::JpegKind;

using fixtures::FileDecodeFailure;
using fixtures::SampledFile;

struct JpegStretch {
    int width = 0;
    int height = 0;
    Surface box; // the stretched picture
};

// The row reader's default stretch, or nothing when it leaves the file to the full decode (a file
// over a limit included: the full decode refuses it).
std::optional<JpegStretch> StretchJpegFile(const QString& path) {
    const SamplingRequest stretch;
    std::optional<StreamedPicture> streamed;
    try {
        streamed = StreamJpegFile(path, std::span(&stretch, 1));
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
    if (!streamed) {
        return std::nullopt;
    }
    return JpegStretch{streamed->width, streamed->height, streamed->boxes.front().Tile(0, 0)};
}

// What the intake says when it refuses a file; "(it was taken in)" when it takes it.
std::string IntakeFailure(const QString& path) {
    try {
        TakePictureFile(path);
    } catch (const std::exception& error) {
        return error.what();
    }
    return "(it was taken in)";
}

struct Size {
    int width;
    int height;
};

TEST(JpegStretchReader, GivesTheFullDecodesBoxForEveryLayoutCodingAndSize) {
    QTemporaryDir dir;
    const JpegColours layouts[] = {JpegColours::Ycc444, JpegColours::Ycc422, JpegColours::Ycc420,
                                   JpegColours::Ycc440, JpegColours::Ycc411, JpegColours::Grey,
                                   JpegColours::Rgb};
    // Odd sizes that are no multiple of any MCU, a single row, a single column, very tall and wide,
    // and sizes just over the box where every row is sampled.
    const Size sizes[] = {{1003, 757}, {517, 1}, {1, 300}, {61, 9001},
                          {4099, 37},  {33, 33}, {40, 17}, {250, 250}};
    int taken = 0;
    for (const JpegColours colours : layouts) {
        for (const bool progressive : {false, true}) {
            for (const int restartRows : {0, 3}) {
                for (const Size size : sizes) {
                    JpegKind kind;
                    kind.colours = colours;
                    kind.progressive = progressive;
                    kind.restartRows = restartRows;
                    kind.quality = progressive ? 97 : 85;
                    const std::string name = fixtures::JpegKindName(kind) + "-" + std::to_string(size.width) +
                                             "x" + std::to_string(size.height);
                    const QString path = dir.filePath(QString::fromStdString(name) + ".jpg");
                    ASSERT_TRUE(fixtures::WritePhotoJpeg(path, size.width, size.height, kind, taken + 1))
                        << name;
                    const std::optional<JpegStretch> fast = StretchJpegFile(path);
                    ASSERT_TRUE(fast.has_value()) << name;
                    EXPECT_EQ(fast->width, size.width) << name;
                    EXPECT_EQ(fast->height, size.height) << name;
                    EXPECT_EQ(fast->box, SampledFile(path, false)) << name;
                    ++taken;
                }
            }
        }
    }
    EXPECT_EQ(taken, 7 * 2 * 2 * 8);
    // A sequential file in one scan per component is buffered whole, as a progressive one is.
    for (const JpegColours colours : {JpegColours::Ycc420, JpegColours::Ycc444}) {
        JpegKind kind;
        kind.colours = colours;
        kind.scanPerComponent = true;
        const QString path = dir.filePath(QString::fromStdString(fixtures::JpegKindName(kind)) + ".jpg");
        ASSERT_TRUE(fixtures::WritePhotoJpeg(path, 1003, 757, kind));
        const std::optional<JpegStretch> fast = StretchJpegFile(path);
        ASSERT_TRUE(fast.has_value());
        EXPECT_EQ(fast->box, SampledFile(path, false)) << fixtures::JpegKindName(kind);
    }
}

TEST(JpegStretchReader, LeavesWhatItDoesNotHandleToTheFullDecode) {
    QTemporaryDir dir;
    struct Case {
        const char* what;
        JpegKind kind;
        Size size;
    };
    const Case cases[] = {
        {"cmyk", {JpegColours::Cmyk}, {300, 200}},
        {"arithmetic", {JpegColours::Ycc420, false, 0, 90, true}, {300, 200}},
        {"turned", {JpegColours::Ycc420, false, 0, 90, false, 6}, {300, 200}},
        {"mirrored", {JpegColours::Ycc444, true, 0, 90, false, 2}, {300, 200}},
        {"centred", {JpegColours::Ycc420}, {32, 20}},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString(c.what) + ".jpg");
        ASSERT_TRUE(fixtures::WritePhotoJpeg(path, c.size.width, c.size.height, c.kind)) << c.what;
        EXPECT_FALSE(StretchJpegFile(path).has_value()) << c.what;
    }
    // An Exif block that says "as taken" keeps the fast road.
    const QString upright = dir.filePath("upright.jpg");
    ASSERT_TRUE(fixtures::WritePhotoJpeg(upright, 300, 200, {JpegColours::Ycc420, false, 0, 90, false, 1}));
    const std::optional<JpegStretch> fast = StretchJpegFile(upright);
    ASSERT_TRUE(fast.has_value());
    EXPECT_EQ(fast->box, SampledFile(upright, false));
    // Other formats, even under a JPEG's name, and what is not a file.
    const QString png = fixtures::Write(dir, "photo.png", fixtures::Photo(300, 200), "PNG");
    QFile::copy(png, dir.filePath("png-named.jpg"));
    EXPECT_FALSE(StretchJpegFile(png).has_value());
    EXPECT_FALSE(StretchJpegFile(dir.filePath("png-named.jpg")).has_value());
    EXPECT_FALSE(StretchJpegFile(dir.path()).has_value());
    EXPECT_FALSE(StretchJpegFile(dir.filePath("missing.jpg")).has_value());
}

// A file cut short anywhere, or damaged in its middle, is found as the full decode finds it: the
// reader declines it and the intake reports the full decoder's description.
TEST(JpegStretchReader, ADamagedFileTakesTheFullDecodersRoad) {
    QTemporaryDir dir;
    for (const bool progressive : {false, true}) {
        JpegKind kind;
        kind.progressive = progressive;
        const QString whole = dir.filePath(progressive ? "p.jpg" : "b.jpg");
        ASSERT_TRUE(fixtures::WritePhotoJpeg(whole, 900, 700, kind));
        QFile file(whole);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QByteArray damaged = bytes;
        for (qsizetype i = bytes.size() / 2; i < bytes.size() / 2 + 64; ++i) {
            damaged[i] = static_cast<char>(0xFF); // markers where entropy-coded data should be
        }
        // Cut inside the data, inside the end-of-image marker, just before it, at the start of the
        // last scan (for a progressive file, a picture of fewer scans), and damaged.
        const qsizetype lastScan = bytes.lastIndexOf(QByteArray("\xFF\xDA", 2));
        ASSERT_GT(lastScan, 0);
        const QByteArray versions[] = {bytes.left(bytes.size() / 2),
                                       bytes.left(bytes.size() - 40),
                                       bytes.left(bytes.size() - 3),
                                       bytes.left(bytes.size() - 2),
                                       bytes.left(bytes.size() - 1),
                                       bytes.left(lastScan),
                                       damaged};
        int n = 0;
        for (const QByteArray& version : versions) {
            const std::string name =
                std::string(progressive ? "progressive " : "baseline ") + std::to_string(n++);
            const QString path = fixtures::WriteBytes(dir, QString::fromStdString(name) + ".jpg", version);
            EXPECT_FALSE(StretchJpegFile(path).has_value()) << name;
            EXPECT_EQ(IntakeFailure(path), FileDecodeFailure(path)) << name;
        }
    }
}

// A whole greyscale JPEG whose every 8 x 8 block is flat: with one one-bit code in each Huffman
// table (DC difference 0, AC end of block), a block takes two bits, so a picture of 270 megapixels
// is a file of 1 MB. Both sides multiples of 8 and the block count of 4, so no byte is padded.
QByteArray FlatGreyJpeg(int width, int height) {
    QByteArray bytes("\xFF\xD8", 2);
    auto put16 = [&bytes](int value) {
        bytes += static_cast<char>(value >> 8);
        bytes += static_cast<char>(value & 0xFF);
    };
    bytes += QByteArray("\xFF\xDB\x00\x43\x00", 5) + QByteArray(64, '\x01');
    bytes += QByteArray("\xFF\xC0\x00\x0B\x08", 5);
    put16(height);
    put16(width);
    bytes += QByteArray("\x01\x01\x11\x00", 4);
    for (const char tableClass : {'\x00', '\x10'}) {
        bytes += QByteArray("\xFF\xC4\x00\x14", 4) + tableClass + '\x01' + QByteArray(15, '\0') + '\0';
    }
    bytes += QByteArray("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10);
    bytes += QByteArray(static_cast<qsizetype>(width / 8) * (height / 8) / 4, '\0');
    return bytes + QByteArray("\xFF\xD9", 2);
}

// Grey pixels take a quarter of the decoder's memory, but the picture size limit counts pixels.
TEST(JpegStretchReader, LeavesAGreyPictureOverTheSizeLimitToTheFullDecode) {
    QTemporaryDir dir;
    const QString within = fixtures::WriteBytes(dir, "grey.jpg", FlatGreyJpeg(4096, 4096));
    ASSERT_TRUE(StretchJpegFile(within).has_value()); // the file is one the reader takes
    const QString over = fixtures::WriteBytes(dir, "huge-grey.jpg", FlatGreyJpeg(16416, 16384));
    EXPECT_FALSE(StretchJpegFile(over).has_value());
    const std::string description = IntakeFailure(over);
    EXPECT_EQ(description, over.toStdString() + ": " + *SizeRefusal(16416, 16384));
    EXPECT_EQ(description, FileDecodeFailure(over));
}

TEST(HeldPicture, HoldsALargePicturesStretchAndItsFileAndASmallOneWhole) {
    QTemporaryDir dir;
    const QString jpeg = dir.filePath("large.jpg");
    ASSERT_TRUE(fixtures::WritePhotoJpeg(jpeg, 1200, 900, {}));
    const QString png = fixtures::Write(dir, "large.png", fixtures::Varied(400, 30), "PNG");
    const QString small = fixtures::Write(dir, "small.png", fixtures::Varied(30, 20), "PNG");
    for (const QString& path : {jpeg, png}) {
        const HeldPicture held = TakePictureFile(path);
        const QImage full = DecodePictureFile(path);
        EXPECT_TRUE(held.image.isNull()) << path.toStdString();
        EXPECT_EQ(held.Width(), full.width());
        EXPECT_EQ(held.Height(), full.height());
        for (const bool stretch : {false, true}) {
            Surface box;
            held.Sample(stretch, box);
            EXPECT_EQ(box, SampledFile(path, false)) << path.toStdString();
        }
        EXPECT_EQ(held.DecodeFullPicture(), full) << path.toStdString();
    }
    const HeldPicture held = TakePictureFile(small);
    ASSERT_FALSE(held.image.isNull());
    const QImage full = DecodePictureFile(small);
    EXPECT_EQ(held.image, full);
    for (const bool stretch : {false, true}) {
        Surface box, expected;
        held.Sample(stretch, box);
        SamplePicture(ViewOf(full), stretch, expected);
        EXPECT_EQ(box, expected);
    }
    // A clipboard picture has no file to go back to: it is held whole.
    const QImage clipboard = fixtures::Varied(300, 40);
    const HeldPicture pasted = TakeClipboardPicture(clipboard);
    EXPECT_EQ(pasted.DecodeFullPicture(), PictureFromClipboardImage(clipboard));
    EXPECT_EQ(pasted.Width(), 300);
    // A file that has gone since: the decoder's description.
    HeldPicture gone = TakePictureFile(jpeg);
    QFile::remove(jpeg);
    EXPECT_THROW(gone.DecodeFullPicture(), std::exception);
}

// Taking a file in and sampling it with the options at once gives what the two steps give, and holds
// the same, whether the options read the whole picture or not.
TEST(HeldPicture, TakenAndSampledAtOnceAsInTwoSteps) {
    QTemporaryDir dir;
    const QString jpeg = dir.filePath("large.jpg");
    ASSERT_TRUE(fixtures::WritePhotoJpeg(jpeg, 1200, 900, {}));
    const QString small = fixtures::Write(dir, "small.png", fixtures::Varied(30, 20), "PNG");
    PictureOptions area;
    area.sampling = Sampling::AreaAverage;
    PictureOptions middle;
    middle.framing = Framing::MiddleSquare;
    for (const QString& path : {jpeg, small}) {
        for (const PictureOptions& options : {PictureOptions{}, area, middle}) {
            for (const bool stretch : {false, true}) {
                const HeldPicture apart = TakePictureFile(path);
                Surface expected;
                apart.Sample(stretch, options, expected);
                Surface box;
                const HeldPicture held = TakePictureFile(path, stretch, options, box);
                EXPECT_EQ(box, expected) << path.toStdString();
                EXPECT_EQ(held.image, apart.image);
                EXPECT_EQ(held.stretched, apart.stretched);
                EXPECT_EQ(held.path, apart.path);
                EXPECT_EQ(held.Width(), apart.Width());
                EXPECT_EQ(held.Height(), apart.Height());
            }
        }
    }
    // A file that cannot be taken in leaves the box as it was.
    Surface box;
    box.SetPixel(3, 4, PackColor(1, 2, 3));
    const Surface before = box;
    EXPECT_THROW(TakePictureFile(dir.filePath("missing.jpg"), false, area, box), std::exception);
    EXPECT_EQ(box, before);
}

} // namespace

namespace {

// A small picture's JPEG with its frame header made to claim width x height: its data, and its own
// end-of-image marker, end long before such a picture would (a progressive one's in its first scan).
QByteArray JpegClaiming(bool progressive, quint16 width, quint16 height) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(fixtures::Photo(48, 40)));
    const qsizetype frame = bytes.indexOf(QByteArray(progressive ? "\xFF\xC2" : "\xFF\xC0", 2));
    EXPECT_GT(frame, 0);
    for (const auto& [at, side] : {std::pair{frame + 5, height}, std::pair{frame + 7, width}}) {
        bytes[at] = static_cast<char>(side >> 8);
        bytes[at + 1] = static_cast<char>(side & 0xFF);
    }
    if (progressive) {
        // The first scan's data, cut short, then the end-of-image marker.
        const qsizetype scan = bytes.indexOf(QByteArray("\xFF\xDA", 2));
        EXPECT_GT(scan, 0);
        bytes = bytes.left(scan + 40).append("\xFF\xD9", 2);
    }
    return bytes;
}

} // namespace

// Data that stops at the file's own end-of-image marker far short of the picture it claims: the
// reader stops there, refusing the file in the words the full decode finds only after decoding the
// rest as blank. (Data that stops at the next scan's marker is decoded on: a later scan may still
// make the full decode fail otherwise.)
TEST(JpegStretchReader, AFileWhoseDataStopsAtItsEndMarkerIsRefusedWhereItStops) {
    QTemporaryDir dir;
    for (const bool progressive : {false, true}) {
        const QString path = fixtures::WriteBytes(dir, "claims.jpg", JpegClaiming(progressive, 4000, 3000));
        const std::string refusal = FileDecodeFailure(path);
        EXPECT_NE(refusal.find("premature end"), std::string::npos) << refusal;
        try {
            StreamJpegFile(path, {});
            ADD_FAILURE() << "not refused by the reader, progressive " << progressive;
        } catch (const std::runtime_error& refused) {
            EXPECT_EQ(path.toStdString() + ": " + refused.what(), refusal) << progressive;
        }
        EXPECT_EQ(IntakeFailure(path), refusal) << progressive;
    }
}
