#include "convert/PictureCompleteness.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put(Bytes& bytes, std::size_t at, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF);
    }
}

// A BITMAPINFOHEADER file start: pixel data at 54, the given size, depth and compression.
Bytes BmpHead(std::int32_t width, std::int32_t height, int bits, int compression = 0,
              std::uint32_t imageSize = 0) {
    Bytes head(54, 0);
    head[0] = 'B';
    head[1] = 'M';
    Put(head, 10, 54, 4);
    Put(head, 14, 40, 4);
    Put(head, 18, static_cast<std::uint32_t>(width), 4);
    Put(head, 22, static_cast<std::uint32_t>(height), 4);
    Put(head, 28, static_cast<std::uint32_t>(bits), 2);
    Put(head, 30, static_cast<std::uint32_t>(compression), 4);
    Put(head, 34, imageSize, 4);
    return head;
}

// `head` followed by zero bytes up to `size`.
Bytes Padded(Bytes head, std::size_t size) {
    head.resize(size, 0);
    return head;
}

Bytes Joined(Bytes head, const Bytes& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

Bytes Fixture(const char* name) {
    std::ifstream in(std::string(TESSELLON_SOURCE_DIR "/tests/convert/fixtures/") + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Bytes Prefix(const Bytes& bytes, std::size_t length) {
    return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)};
}

bool CutShort(const Bytes& bytes) {
    return !TruncationOf(bytes).empty();
}

TEST(PictureCompleteness, TellsCutShortFilesFromWholeOnes) {
    struct Case {
        Bytes bytes;
        bool cutShort;
        const char* what;
    };
    const Bytes gif = Fixture("wide20x10.gif");
    ASSERT_EQ(gif.back(), 0x3B);
    const Bytes noTrailer = Prefix(gif, gif.size() - 1);
    // RLE4, 5 x 2: a run, an end of line, five pixels as they are (3 bytes padded to 4), end of bitmap.
    const Bytes rle4 = {0x04, 0x12, 0x00, 0x00, 0x00, 0x05, 0x12, 0x34, 0x50, 0x00, 0x00, 0x01};
    // The same without the padding byte: its last two bytes are read as a run, not as the end.
    const Bytes rle4Unpadded = {0x04, 0x12, 0x00, 0x00, 0x00, 0x05, 0x12, 0x34, 0x50, 0x00, 0x01};
    // RLE8: a move, then an end-of-bitmap code; the move's two bytes must not be read as a code.
    const Bytes rle8Delta = {0x00, 0x02, 0x00, 0x01, 0x00, 0x01};
    const Bytes rle8DeltaCut = {0x00, 0x02, 0x00, 0x01};
    // A PNG of its signature, a header chunk and the end chunk, each with its check value.
    const Bytes png = Joined(Joined({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'},
                                    Padded({0, 0, 0, 13, 'I', 'H', 'D', 'R'}, 8 + 13 + 4)),
                             {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82});
    // A PNG whose data chunk says 100 bytes where the file has 10.
    const Bytes pngCutInData =
        Padded(Joined(Prefix(png, 33), {0, 0, 0, 100, 'I', 'D', 'A', 'T'}), 33 + 8 + 10);
    // A WebP file whose RIFF header counts the 12 bytes after it.
    const Bytes webp = Padded({'R', 'I', 'F', 'F', 12, 0, 0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8', ' '}, 20);
    // An icon of one image: 40 bytes at offset 22.
    Bytes ico = Padded({0, 0, 1, 0, 1, 0}, 62);
    Put(ico, 6 + 8, 40, 4);
    Put(ico, 6 + 12, 22, 4);
    // A little-endian TIFF with one strip of 10 bytes at 38, after its directory of two entries.
    Bytes tiff = Padded({'I', 'I', 42, 0, 8, 0, 0, 0, 2, 0}, 48);
    const Bytes stripOffsets = {0x11, 0x01, 4, 0, 1, 0, 0, 0, 38, 0, 0, 0};
    const Bytes stripLengths = {0x17, 0x01, 4, 0, 1, 0, 0, 0, 10, 0, 0, 0};
    std::copy(stripOffsets.begin(), stripOffsets.end(), tiff.begin() + 10);
    std::copy(stripLengths.begin(), stripLengths.end(), tiff.begin() + 22);
    // The same strip in a big-endian file, its offsets as 16-bit numbers.
    Bytes tiffBig = Padded({'M', 'M', 0, 42, 0, 0, 0, 8, 0, 2}, 48);
    const Bytes bigOffsets = {0x01, 0x11, 0, 3, 0, 0, 0, 1, 0, 38, 0, 0};
    const Bytes bigLengths = {0x01, 0x17, 0, 3, 0, 0, 0, 1, 0, 10, 0, 0};
    std::copy(bigOffsets.begin(), bigOffsets.end(), tiffBig.begin() + 10);
    std::copy(bigLengths.begin(), bigLengths.end(), tiffBig.begin() + 22);
    // 33 x 10 at 24 bits: rows of 100 bytes (99 rounded up to a multiple of 4).
    const Case cases[] = {
        {Padded(BmpHead(33, 10, 24), 54 + 1000), false, "whole BMP"},
        {Padded(BmpHead(33, 10, 24), 54 + 999), true, "BMP one byte short"},
        {Padded(BmpHead(33, -10, 24), 54 + 500), true, "top-down BMP cut in half"},
        {Padded(BmpHead(8, 8, 1), 54 + 32), false, "1-bit BMP rows of 4 bytes"},
        {Padded(BmpHead(8, 8, 32, 3), 54 + 256), false, "bit-field BMP, whole"},
        {Prefix(BmpHead(8, 8, 24), 40), true, "BMP cut inside its header"},
        {Joined(BmpHead(5, 2, 4, 2), rle4), false, "RLE4 BMP with its end code"},
        {Joined(BmpHead(5, 2, 4, 2), rle4Unpadded), true, "RLE4 BMP whose absolute run lacks its padding"},
        {Joined(BmpHead(5, 2, 4, 2, 20), rle4), true, "RLE4 BMP shorter than its image size"},
        {Joined(BmpHead(5, 2, 8, 1), rle8Delta), false, "RLE8 BMP with a move"},
        {Joined(BmpHead(5, 2, 8, 1), rle8DeltaCut), true, "RLE8 BMP ending inside a move"},
        {Padded(BmpHead(5, 2, 8, 1), 54 + 40), true, "RLE8 BMP of end-of-line codes only"},
        {Padded(BmpHead(33, 10, 24, 4), 60), false, "BMP holding a JPEG is left to its decoder"},
        {gif, false, "GIF with its trailer"},
        {Joined(gif, {0x00, 0x0A}), false, "GIF with bytes after its trailer"},
        {noTrailer, false, "GIF without a trailer, its image whole"},
        {Joined(noTrailer, {0x00}), false, "GIF with a zero byte where its trailer belongs"},
        {Prefix(gif, 13), true, "GIF of its header only"},
        {Joined(Prefix(gif, gif.size() - 3), {0x3B}), true, "GIF cut inside its image, the last byte 0x3B"},
        {png, false, "whole PNG"},
        {Prefix(png, png.size() - 1), true, "PNG one byte short of its end chunk"},
        {Prefix(png, 33), true, "PNG without its end chunk"},
        {pngCutInData, true, "PNG cut inside its data"},
        {Joined(png, {0, 0}), false, "PNG with bytes after its end"},
        {webp, false, "whole WebP"},
        {Prefix(webp, 19), true, "WebP one byte short"},
        {ico, false, "whole icon"},
        {Prefix(ico, 61), true, "icon one byte short of its image"},
        {Prefix(ico, 20), true, "icon cut inside its directory"},
        {tiff, false, "whole TIFF"},
        {Prefix(tiff, 47), true, "TIFF one byte short of its strip"},
        {Prefix(tiff, 30), true, "TIFF cut inside its directory"},
        {tiffBig, false, "whole big-endian TIFF"},
        {Prefix(tiffBig, 47), true, "big-endian TIFF one byte short"},
        {Padded({'I', 'I', 43, 0}, 20), false, "big TIFF is left to its decoder"},
        {{0xFF, 0xD8}, true, "the first two bytes of a JPEG"},
        {{'G', 'I', 'F', '8'}, true, "a GIF cut inside its signature"},
        {{'R', 'I', 'F', 'F', 12, 0, 0, 0, 'W', 'E'}, true, "a WebP cut inside its form"},
        {{'R', 'I', 'F', 'F', 12, 0, 0, 0, 'W', 'A', 'V', 'E'}, false, "a RIFF file of another form"},
        {{'n', 'o'}, false, "two bytes of no format"},
        {{}, false, "no bytes at all: left to the decoder"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CutShort(c.bytes), c.cutShort) << c.what;
    }
}

// Every place a download can stop: each JPEG and RLE fixture is whole only to its last byte (and
// with anything after it); the GIF may also lose its trailer.
TEST(PictureCompleteness, EveryCutOfARealFileIsCutShort) {
    struct Case {
        const char* fixture;
        std::size_t wholeFromEnd; // bytes that may be missing at the end with the picture still whole
    };
    const Case cases[] = {
        {"restarts48x32.jpg", 0}, // baseline, a restart marker after every block
        {"progressive48x32.jpg", 0},
        {"runs40x20.bmp", 0}, // 8-bit run-length coded
        {"wide20x10.gif", 1},
    };
    for (const Case& c : cases) {
        const Bytes whole = Fixture(c.fixture);
        ASSERT_GT(whole.size(), 50u) << c.fixture;
        // From the first length whose signature tells the format.
        for (std::size_t length = 6; length <= whole.size(); ++length) {
            const bool expectWhole = length + c.wholeFromEnd >= whole.size();
            ASSERT_EQ(CutShort(Prefix(whole, length)), !expectWhole) << c.fixture << " cut to " << length;
        }
        EXPECT_FALSE(CutShort(Joined(whole, {0x00, 0x00, 0x17}))) << c.fixture << " with bytes after it";
    }
}

TEST(PictureCompleteness, AJpegIsWholeWhenItsEndMarkerFollowsItsLastScan) {
    const Bytes photo = Fixture("restarts48x32.jpg");
    ASSERT_TRUE(JpegEndsWhole(photo));
    // The end marker of a thumbnail inside an EXIF segment is no end of the picture.
    Bytes thumbnail = {0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x06, 0xFF, 0xD9, 0x00, 0x00};
    Bytes withThumbnail = Joined(thumbnail, Bytes(photo.begin() + 2, photo.end()));
    EXPECT_TRUE(JpegEndsWhole(withThumbnail));
    EXPECT_FALSE(JpegEndsWhole(Prefix(withThumbnail, withThumbnail.size() - 2)));
    // Tables and an end marker, but no scan: no picture.
    EXPECT_FALSE(JpegEndsWhole(Joined(thumbnail, {0xFF, 0xD9})));
    // Fill bytes before the end marker.
    EXPECT_TRUE(JpegEndsWhole(Joined(Prefix(photo, photo.size() - 2), {0xFF, 0xFF, 0xFF, 0xD9})));
}

} // namespace
