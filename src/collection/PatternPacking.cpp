/*
 * Converts a 32 by 32 cell table to packed bytes and back; both loops visit the 1-based cells in
 * the same order, so a byte index means the same pair in each.
 */
#include "collection/PatternPacking.h"

PatternBitmap PackPattern(const PatternTable& pattern) {
    PatternBitmap bitmap{};
    std::size_t byte = 0;
    for (int row = 1; row <= 32; ++row) {
        for (int col = 1; col <= 31; col += 2) {
            // Only the low four bits of each cell fit its nibble.
            const int left = pattern(row, col) & 0xF;
            const int right = pattern(row, col + 1) & 0xF;
            // Cells 5 and 12 give 16 * 5 + 12 = 92, which UnpackPattern splits into 92 / 16 = 5
            // and 92 % 16 = 12.
            bitmap[byte++] = static_cast<std::uint8_t>(16 * left + right);
        }
    }
    return bitmap;
}

PatternTable UnpackPattern(const PatternBitmap& bitmap) {
    PatternTable pattern;
    std::size_t byte = 0;
    for (int row = 1; row <= 32; ++row) {
        for (int col = 1; col <= 31; col += 2) {
            const std::uint8_t b = bitmap[byte++];
            pattern(row, col) = static_cast<std::int16_t>(b / 16);
            pattern(row, col + 1) = static_cast<std::int16_t>(b % 16);
        }
    }
    return pattern;
}
