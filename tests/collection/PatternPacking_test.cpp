/*
 * Checks how a 32 by 32 pattern, addressed from 1, is packed into 512 bytes and unpacked again.
 * Two neighbouring cells share a byte, the left one in the high nibble, and rows follow one
 * another 16 bytes apart. Fixed examples, a varied pattern, the corners and a run of byte values
 * test the same layout from both directions.
 */
#include "collection/PatternPacking.h"

#include <gtest/gtest.h>

namespace {

PatternTable Filled(int color) {
    PatternTable pattern;
    pattern.Fill(static_cast<std::int16_t>(color));
    return pattern;
}

TEST(PatternPacking, PacksTheExamples) {
    struct Case {
        const char* what;
        PatternTable pattern;
        std::uint8_t firstByte;
        std::uint8_t otherBytes;
    };
    PatternTable threeTwelve = Filled(1);
    threeTwelve(1, 1) = 3;
    // Cells 3 and 12 make 3 * 16 + 12 = 0x3C, which lands in byte 0 alone.
    threeTwelve(1, 2) = 12;
    const Case cases[] = {
        {"all 1", Filled(1), 0x11, 0x11},
        {"all 15", Filled(15), 0xFF, 0xFF},
        {"3 and 12 first", threeTwelve, 0x3C, 0x11},
    };
    for (const Case& c : cases) {
        const PatternBitmap bitmap = PackPattern(c.pattern);
        EXPECT_EQ(bitmap[0], c.firstByte) << c.what;
        for (std::size_t i = 1; i < bitmap.size(); ++i) {
            ASSERT_EQ(bitmap[i], c.otherBytes) << c.what << " at byte " << i;
        }
    }
}

TEST(PatternPacking, EachPairGoesToItsByteLeftCellHigh) {
    PatternTable pattern;
    for (int r = 1; r <= 32; ++r) {
        for (int c = 1; c <= 32; ++c) {
            // Values stay within 1 to 15 and differ between the two cells of a byte, so swapped
            // nibbles are noticed. Row 1 starts with 11 and 14, which gives 0xBE.
            pattern(r, c) = static_cast<std::int16_t>((r * 7 + c * 3) % 15 + 1);
        }
    }
    const PatternBitmap bitmap = PackPattern(pattern);
    for (int r = 1; r <= 32; ++r) {
        for (int c = 1; c <= 31; c += 2) {
            // Row 2, column 3 gives 16 + 1 = byte 17, which is position 18 when counted from 1.
            const std::size_t byte = static_cast<std::size_t>(16 * (r - 1) + (c - 1) / 2);
            // The same byte by its 1-based position.
            ASSERT_EQ(byte + 1, static_cast<std::size_t>((32 * (r - 1) + c + 1) / 2));
            EXPECT_EQ(bitmap[byte] >> 4, pattern(r, c)) << "at row " << r << " column " << c;
            EXPECT_EQ(bitmap[byte] & 0xF, pattern(r, c + 1)) << "at row " << r << " column " << c + 1;
        }
    }
    EXPECT_EQ(UnpackPattern(bitmap), pattern);
}

TEST(PatternPacking, CornersLandInTheirBytes) {
    PatternTable pattern = Filled(1);
    pattern(1, 32) = 2;  // byte 15, low nibble
    pattern(2, 1) = 3;   // byte 16, high nibble
    pattern(32, 31) = 4; // byte 511, high nibble
    pattern(32, 32) = 5; // byte 511, low nibble
    const PatternBitmap bitmap = PackPattern(pattern);
    EXPECT_EQ(bitmap[15], 0x12);
    EXPECT_EQ(bitmap[16], 0x31);
    EXPECT_EQ(bitmap[511], 0x45);
    EXPECT_EQ(bitmap[14], 0x11);
}

TEST(PatternPacking, UnpacksEveryByteValue) {
    // The 512 bytes run through the 256 values twice, so nibbles of 0 are unpacked too.
    PatternBitmap bitmap{};
    for (std::size_t i = 0; i < bitmap.size(); ++i) {
        bitmap[i] = static_cast<std::uint8_t>(i % 256);
    }
    const PatternTable pattern = UnpackPattern(bitmap);
    for (std::size_t i = 0; i < bitmap.size(); ++i) {
        // The inverse of the packing index: byte 37 is row 3, columns 11 and 12, and its value
        // 0x25 gives the cells 2 and 5.
        const int row = static_cast<int>(i / 16) + 1;
        const int col = static_cast<int>(i % 16) * 2 + 1;
        EXPECT_EQ(pattern(row, col), bitmap[i] / 16) << "at byte " << i;
        EXPECT_EQ(pattern(row, col + 1), bitmap[i] % 16) << "at byte " << i;
    }
}

} // namespace
