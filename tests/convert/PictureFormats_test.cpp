/*
 * Checks the decisions that can be made from a picture's first bytes and its claimed size, without
 * decoding any pixels. Hand-written byte strings go through BytesOf to PictureFormatOf and
 * HeaderSizeOf, while SizeRefusal and FormatRefusal are called with plain values. The refusal
 * texts are compared word for word, so changing a message means changing these tests.
 */
#include "convert/PictureFormats.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Copies by the view's length, so zero bytes inside a header are kept.
std::vector<std::uint8_t> BytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(PictureFormats, TheFirstBytesTellTheFormat) {
    using namespace std::string_view_literals;
    struct Case {
        std::string_view start;
        PictureFormat format;
    };
    // The sv suffix is essential: built from a plain literal, a view would stop at the first zero
    // byte, and the icon headers would come out empty.
    const Case cases[] = {
        {"\xFF\xD8\xFF\xE0\0\x10JFIF"sv, PictureFormat::Jpeg},
        {"\x89PNG\r\n\x1A\n\0\0\0\rIHDR"sv, PictureFormat::Png},
        {"BM\x36\x04\0\0"sv, PictureFormat::Bmp},
        {"GIF87a\x14\0"sv, PictureFormat::Gif},
        {"GIF89a\x14\0"sv, PictureFormat::Gif},
        {"\0\0\1\0\3\0\x10\x10"sv, PictureFormat::Ico},
        {"\0\0\2\0\1\0\x20\x20"sv, PictureFormat::Ico}, // a cursor
        {"RIFF\x24\0\0\0WEBPVP8L"sv, PictureFormat::WebP},
        {"II*\0\x08\0\0\0"sv, PictureFormat::Tiff},
        {"MM\0*\0\0\0\x08"sv, PictureFormat::Tiff},
        {"\0\0\1\0\0\0"sv, PictureFormat::Ico},             // no images: its decoder says what is wrong
        {"RIFF\x24\0\0\0WAVEfmt "sv, PictureFormat::Other}, // a sound
        {"\x8AMNG\r\n\x1A\n\0\0\0\x1CMHDR"sv, PictureFormat::Other}, // a MNG animation
        {"\xFF\xD8"sv, PictureFormat::Other},                        // two bytes are no JPEG yet
        {"GIF8"sv, PictureFormat::Other},
        {"These are notes.\n"sv, PictureFormat::Other},
        {""sv, PictureFormat::Other},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PictureFormatOf(BytesOf(c.start)), c.format) << std::string(c.start);
    }
}

TEST(PictureFormats, ARefusedFormatIsNamed) {
    EXPECT_EQ(FormatRefusal("mng"),
              "Tessellon does not take MNG pictures; it takes JPEG, PNG, BMP, GIF, ICO, WebP "
              "and TIFF files.");
}

TEST(PictureFormats, PicturesUpTo16384By16384PixelsAreTaken) {
    struct Case {
        std::uint64_t width, height;
        bool taken;
    };
    // The limit is on the product, not on a side: 100000 x 2684 is 268,400,000 and passes, 100000
    // x 2685 is 268,500,000 and does not. The last case multiplies to 2^64, which wraps to 0 in 64
    // bits, so a plain product would let it through.
    const Case cases[] = {
        {16384, 16384, true},  {16385, 16384, false},  {100000, 2684, true},
        {100000, 2685, false}, {1, 268435456, true},   {17000, 17000, false},
        {0, 0, true},          {1ull << 33, 1, false}, {1ull << 32, 1ull << 32, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!SizeRefusal(c.width, c.height).has_value(), c.taken) << c.width << " x " << c.height;
    }
    EXPECT_EQ(SizeRefusal(17000, 17000),
              "The picture is 17000 \u00D7 17000 pixels; Tessellon takes pictures up to 268,435,456 pixels.");
    // What Qt must allow for the largest picture, at four bytes a pixel.
    EXPECT_EQ(kPictureAllocationLimitMb, 1024);
}

} // namespace

namespace {

TEST(PictureFormats, ABmpHeaderGivesItsSizeWhicheverWayItsRowsRun) {
    using Sides = std::pair<std::uint64_t, std::uint64_t>;
    // Builds a zeroed 14-byte file header plus an info header with only the fields needed here.
    // The sides start at byte 18 and take two bytes each in the 12-byte header, four in the longer
    // ones. Only the low byte of infoSize is stored, so it must stay below 256.
    auto head = [](std::uint32_t infoSize, std::int32_t width, std::int32_t height) {
        std::vector<std::uint8_t> bytes(14 + infoSize, 0);
        bytes[0] = 'B';
        bytes[1] = 'M';
        bytes[14] = static_cast<std::uint8_t>(infoSize);
        const int side = infoSize == 12 ? 2 : 4;
        for (int i = 0; i < side; ++i) {
            // Going through an unsigned type keeps the two's complement bytes of a negative
            // height: -200 is written as 38 FF FF FF.
            bytes[18 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(width) >> (8 * i));
            bytes[18 + side + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(height) >> (8 * i));
        }
        return bytes;
    };
    EXPECT_EQ(HeaderSizeOf(head(40, 20000, 17000)), (Sides{20000, 17000}));
    EXPECT_EQ(HeaderSizeOf(head(124, 300, -200)), (Sides{300, 200})); // rows from the top
    EXPECT_EQ(HeaderSizeOf(head(12, 640, 480)), (Sides{640, 480}));
    std::vector<std::uint8_t> cut = head(40, 20, 10);
    // Width and height end at byte 26 and so survive this cut, yet an incomplete header must give
    // no size.
    cut.resize(30);
    EXPECT_EQ(HeaderSizeOf(cut), std::nullopt);
    // A GIF's logical screen, on which every frame is drawn, whatever the size of its first frame.
    EXPECT_EQ(HeaderSizeOf(BytesOf(std::string_view("GIF89a\x20\0\x10\x01\0\0\0", 13))), (Sides{32, 272}));
    // Eight bytes reach just past the width; the height is missing.
    EXPECT_EQ(HeaderSizeOf(BytesOf(std::string_view("GIF89a\x20\0", 8))), std::nullopt);
    // Other formats tell their size through their decoder.
    EXPECT_EQ(HeaderSizeOf(BytesOf(std::string_view("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16))), std::nullopt);
}

} // namespace
