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
        {Padded({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, 20), false,
         "other formats are left to their decoder"},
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
