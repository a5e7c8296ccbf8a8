// The decoder the window and the command line share: what it takes, what it refuses and why.
#include "convert/PictureFixtures.h"

#include "convert/PictureCompleteness.h"
#include "convert/PictureFormats.h"
#include "convert/QtGuiPictureDecoder.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTransform>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using fixtures::BytesDecodeFailure;
using fixtures::FileDecodeFailure;

// A file that won't open is recorded as a test failure and then read as empty bytes, since a fatal
// assertion cannot be used in a function that returns a value.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Encodes in memory through whichever Qt writer handles the format. The default quality of -1
// leaves the choice to that writer; callers pass 100 where the pixels must survive well enough to
// be compared. A failed write is reported with the writer's own message, and whatever bytes exist
// are still returned.
QByteArray Encoded(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    EXPECT_TRUE(writer.write(image)) << format << ": " << writer.errorString().toStdString();
    return bytes;
}

// One icon file of several single-image icons, their directories merged.
QByteArray MergedIcon(const std::vector<QByteArray>& icons) {
    // Each input must hold exactly one image: a 6-byte header, one 16-byte directory entry and
    // then the image data from byte 22 to the end.
    constexpr int kHeader = 6;
    constexpr int kEntry = 16;
    const int count = static_cast<int>(icons.size());
    // The explicit length matters, because the literal contains zero bytes that would otherwise
    // end it at once.
    QByteArray directory("\0\0\1\0", 4);
    directory += static_cast<char>(count);
    directory += static_cast<char>(0);
    QByteArray images;
    // Image data starts after the whole merged directory: for three icons at 6 + 16 * 3 = 54.
    int offset = kHeader + kEntry * count;
    for (const QByteArray& icon : icons) {
        QByteArray entry = icon.mid(kHeader, kEntry);
        const QByteArray image = icon.mid(kHeader + kEntry);
        // The last four bytes of an entry are the image's position in the file, lowest byte first.
        // In a single icon that is 22, which here would point into the merged directory, so it is
        // rewritten; 54 becomes 54, 0, 0, 0.
        for (int i = 0; i < 4; ++i) {
            entry[12 + i] = static_cast<char>((offset >> (8 * i)) & 0xFF);
        }
        directory += entry;
        images += image;
        offset += static_cast<int>(image.size());
    }
    return directory + images;
}

// Overwrites two bytes in place with the high byte first, as JPEG stores its sizes: 17000 is
// 0x4268 and becomes 42 68. Both positions must already exist.
void PutBigEndian16(QByteArray& bytes, qsizetype at, int value) {
    bytes[at] = static_cast<char>(value >> 8);
    bytes[at + 1] = static_cast<char>(value & 0xFF);
}

// The low byte goes first, as in GIF: 30000 is 0x7530 and becomes 30 75.
void PutLittleEndian16(QByteArray& bytes, qsizetype at, int value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

// Cuts each fixture at every length from one byte up to the last one that still loses picture
// data. The whole file is decoded first, so a refusal of a shorter copy can only come from the
// cut.
TEST(PictureDecoder, EveryCutOfAJpegRleBmpOrGifIsRefusedAsCutShort) {
    struct Case {
        const char* fixture;
        qsizetype wholeFromEnd; // bytes that may be missing at the end with the picture still whole
    };
    const Case cases[] = {
        {"restarts48x32.jpg", 0}, // baseline, a restart marker after every block
        {"progressive48x32.jpg", 0},
        {"runs40x20.bmp", 0},
        {"wide20x10.gif", 1}, // its trailer
    };
    for (const Case& c : cases) {
        const QByteArray whole = fixtures::ReadCommitted(c.fixture);
        ASSERT_FALSE(whole.isEmpty()) << c.fixture;
        const QImage picture = DecodePictureBytes(whole);
        EXPECT_FALSE(picture.isNull()) << c.fixture;
        // For the GIF the loop stops two bytes short of the full size; the copy that lacks only
        // its last byte is checked separately below and must decode.
        for (qsizetype length = 1; length < whole.size() - c.wholeFromEnd; ++length) {
            const std::string failure = BytesDecodeFailure(whole.left(length));
            ASSERT_NE(failure, "(it decoded)") << c.fixture << " cut to " << length;
        }
        // Bytes after the end are no reason to refuse a picture.
        EXPECT_EQ(DecodePictureBytes(whole + QByteArray(3, '\x17')), picture) << c.fixture;
    }
    // A JPEG cut before a restart marker is taken by the JPEG decoder: only the walk refuses it.
    const QByteArray restarts = fixtures::ReadCommitted("restarts48x32.jpg");
    // The cut falls just before the marker, so the data ends on a block boundary. Expecting
    // exactly the text of TruncationOf shows which check refused it, where a mere refusal would
    // not.
    const QByteArray beforeRestart = restarts.left(restarts.lastIndexOf("\xFF\xD4"));
    EXPECT_EQ(BytesDecodeFailure(beforeRestart),
              TruncationOf({reinterpret_cast<const std::uint8_t*>(beforeRestart.data()),
                            static_cast<std::size_t>(beforeRestart.size())}));
    const QByteArray gif = fixtures::ReadCommitted("wide20x10.gif");
    EXPECT_EQ(DecodePictureBytes(gif.left(gif.size() - 1)), DecodePictureBytes(gif)) << "GIF without trailer";
}

// JPEG is lossy even at quality 100, so the expected pixels come from decoding the untagged file
// and not from the image that was encoded. Both files carry the same compressed data, which allows
// an exact comparison.
TEST(PictureDecoder, APhotoIsTurnedAsItsExifOrientationSays) {
    // Unequal sides make a quarter turn visible in the size alone.
    const QImage stored = fixtures::Varied(24, 16);
    const QByteArray plain = Encoded(stored, "JPEG", 100);
    const QImage decoded = DecodePictureBytes(plain);
    ASSERT_EQ(decoded.size(), QSize(24, 16));
    const int w = decoded.width();
    const int h = decoded.height();
    struct Case {
        int orientation;
        bool turned; // shown h x w
        // The stored pixel shown at (x, y).
        std::function<QPoint(int x, int y)> source;
    };
    // Each function maps a shown position back to a stored one. For orientation 6 the shown
    // picture is 16 x 24 and its top left pixel (0, 0) comes from (0, 15), the stored bottom left:
    // a quarter turn clockwise.
    const Case cases[] = {
        {1, false, [](int x, int y) { return QPoint(x, y); }},
        {2, false, [&](int x, int y) { return QPoint(w - 1 - x, y); }},         // mirrored
        {3, false, [&](int x, int y) { return QPoint(w - 1 - x, h - 1 - y); }}, // upside down
        {4, false, [&](int x, int y) { return QPoint(x, h - 1 - y); }},
        {5, true, [](int x, int y) { return QPoint(y, x); }},
        {6, true, [&](int x, int y) { return QPoint(y, h - 1 - x); }}, // a phone held upright
        {7, true, [&](int x, int y) { return QPoint(w - 1 - y, h - 1 - x); }},
        {8, true, [&](int x, int y) { return QPoint(w - 1 - y, x); }},
    };
    for (const Case& c : cases) {
        const QImage shown = DecodePictureBytes(fixtures::WithOrientation(plain, c.orientation));
        // This has to be fatal: with another size the mapping below would ask for pixels outside
        // the decoded picture.
        ASSERT_EQ(shown.size(), c.turned ? QSize(h, w) : QSize(w, h)) << "orientation " << c.orientation;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QPoint from = c.source(x, y);
                ASSERT_EQ(shown.pixel(x, y), decoded.pixel(from))
                    << "orientation " << c.orientation << " at " << x << ", " << y;
            }
        }
    }
}

// The largest image sits between the two smaller ones, so taking simply the first or the last
// entry would fail. The expected picture is the large icon decoded alone, so anything the ICO
// round trip changes applies to both sides.
TEST(PictureDecoder, AnIconOfSeveralSizesGivesItsLargestImage) {
    const QImage small = fixtures::Varied(16, 16);
    const QImage large = fixtures::Photo(48, 48);
    const QImage middle = fixtures::Varied(32, 32).mirrored();
    const QByteArray icon =
        MergedIcon({Encoded(small, "ICO"), Encoded(large, "ICO"), Encoded(middle, "ICO")});
    const QImage decoded = DecodePictureBytes(icon);
    EXPECT_EQ(decoded, DecodePictureBytes(Encoded(large, "ICO")));
    EXPECT_EQ(decoded.size(), QSize(48, 48));
}

// Accepted formats must give back the exact pixels as 32-bit RGB, since QImage equality also
// compares the format. Refused ones must give the exact text of FormatRefusal, which tells a
// deliberate refusal from a decoder that merely failed.
TEST(PictureDecoder, OnlyFormatsThatHonourTheSizeLimitAreTaken) {
    const QImage picture = fixtures::Varied(20, 12);
    for (const char* format : {"PNG", "BMP", "WEBP", "TIFF"}) {
        const QByteArray bytes = Encoded(picture, format, 100);
        EXPECT_EQ(DecodePictureBytes(bytes), picture.convertToFormat(QImage::Format_RGB32)) << format;
    }
    struct Refused {
        QByteArray bytes;
        const char* name;
    };
    const Refused refused[] = {
        {fixtures::ReadCommitted("blue8x8.mng"), "mng"},
        {Encoded(picture, "PPM"), "ppm"},
        {Encoded(picture, "XPM"), "xpm"},
    };
    for (const Refused& r : refused) {
        // ReadCommitted returns empty bytes when a fixture cannot be read, and those would fail
        // for an unrelated reason.
        ASSERT_FALSE(r.bytes.isEmpty()) << r.name;
        EXPECT_EQ(BytesDecodeFailure(r.bytes), FormatRefusal(r.name)) << r.name;
    }
    // Refused by its contents, whatever its name says.
    QTemporaryDir dir;
    const QString mng = fixtures::WriteBytes(dir, "animation.png", fixtures::ReadCommitted("blue8x8.mng"));
    EXPECT_EQ(FileDecodeFailure(mng), mng.toStdString() + ": " + FormatRefusal("mng"));
    // Bytes of no picture format are described in the decoder's words.
    EXPECT_NE(BytesDecodeFailure("These are notes, not a picture.\n"), "(it decoded)");
}

// Only the sizes in the headers are enlarged; the data behind them still belongs to a small
// picture. Getting the size message, and not a complaint about missing data, shows that the size
// is checked first.
TEST(PictureDecoder, APictureTooLargeIsRefusedWithItsSizeBeforeItIsDecoded) {
    QTemporaryDir dir;
    QByteArray jpeg = fixtures::ReadCommitted("restarts48x32.jpg");
    // After the two marker bytes come a two-byte length and one byte of precision, so the height
    // lies at +5 and the width at +7.
    const qsizetype frame = jpeg.indexOf("\xFF\xC0");
    ASSERT_GT(frame, 0);
    PutBigEndian16(jpeg, frame + 5, 17000); // height
    PutBigEndian16(jpeg, frame + 7, 17000); // width
    QByteArray gif = fixtures::ReadCommitted("wide20x10.gif");
    PutLittleEndian16(gif, 6, 30000); // the logical screen
    PutLittleEndian16(gif, 8, 9000);
    // The first comma is taken for the start of the image descriptor, so the fixture must have no
    // such byte earlier, for example in its colour table. Left and top fill the next four bytes,
    // which puts width at +5 and height at +7.
    const qsizetype image = gif.indexOf(',');
    PutLittleEndian16(gif, image + 5, 30000);
    PutLittleEndian16(gif, image + 7, 9000);
    struct Case {
        QByteArray bytes;
        int width, height;
    };
    // All three exceed the limit of 268,435,456 pixels, the GIF narrowly with 270,000,000, so
    // SizeRefusal holds a message and may be dereferenced below.
    const Case cases[] = {
        {ReadAll(fixtures::WriteHugeBmpHeader(dir, "huge.bmp")), 20000, 20000},
        {jpeg, 17000, 17000},
        {gif, 30000, 9000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BytesDecodeFailure(c.bytes),
                  *SizeRefusal(static_cast<std::uint64_t>(c.width), static_cast<std::uint64_t>(c.height)))
            << c.width << " x " << c.height;
    }
}

// The folder and the pipe both have picture names, so the refusal has to come from what the path
// is. Each message starts with the path.
TEST(PictureDecoder, OnlyARegularFileIsReadAndWhatIsWrongIsSaid) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("pictures.jpg");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString pipe = dir.filePath("pipe.jpg");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(FileDecodeFailure(folder), folder.toStdString() + ": it is a folder, not a picture");
    // Opened without waiting for a writer, and refused before anything is read.
    EXPECT_EQ(FileDecodeFailure(pipe), pipe.toStdString() + ": it is not a regular file");
    const QString missing = dir.filePath("missing.jpg");
    EXPECT_EQ(FileDecodeFailure(missing), missing.toStdString() + ": No such file or directory");
    if (geteuid() != 0) { // permissions do not hold for root
        const QString locked = fixtures::Write(dir, "locked.png", fixtures::Varied(4, 4), "PNG");
        // Removing a file needs rights on its folder, not on the file, so the temporary directory
        // can still be cleaned up.
        ASSERT_EQ(chmod(QFile::encodeName(locked).constData(), 0), 0);
        EXPECT_EQ(FileDecodeFailure(locked), locked.toStdString() + ": Permission denied");
    }
}

} // namespace
