#include "convert/PictureCompleteness.h"

#include <gtest/gtest.h>

namespace {

// A BITMAPINFOHEADER file start: pixel data at 54, the given size, depth and compression.
std::string BmpHead(std::int32_t width, std::int32_t height, int bits, int compression = 0) {
    std::string head(54, '\0');
    auto put = [&head](std::size_t at, std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            head[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    };
    head[0] = 'B';
    head[1] = 'M';
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(width), 4);
    put(22, static_cast<std::uint32_t>(height), 4);
    put(28, static_cast<std::uint32_t>(bits), 2);
    put(30, static_cast<std::uint32_t>(compression), 4);
    return head;
}

TEST(PictureCompleteness, TellsCutShortFilesFromWholeOnes) {
    struct Case {
        std::string head;
        std::uint64_t size;
        unsigned char last;
        bool cutShort;
        const char* what;
    };
    // 33 x 10 at 24 bits: rows of 100 bytes (99 rounded up to a multiple of 4).
    const Case cases[] = {
        {BmpHead(33, 10, 24), 54 + 1000, 0, false, "whole BMP"},
        {BmpHead(33, 10, 24), 54 + 999, 0, true, "BMP one byte short"},
        {BmpHead(33, -10, 24), 54 + 500, 0, true, "top-down BMP cut in half"},
        {BmpHead(33, 10, 24, 1), 60, 0, false, "run-length BMP: length says nothing"},
        {BmpHead(8, 8, 1), 54 + 32, 0, false, "1-bit BMP rows of 4 bytes"},
        {"GIF89a" + std::string(48, '\0'), 500, 0x3B, false, "GIF with its trailer"},
        {"GIF87a" + std::string(48, '\0'), 500, 0x00, true, "GIF without its trailer"},
        {"\x89PNG" + std::string(50, '\0'), 10, 0x00, false, "other formats are left to their decoder"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!TruncationOf(c.head, c.size, c.last).empty(), c.cutShort) << c.what;
    }
}

} // namespace
