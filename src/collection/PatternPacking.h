#pragma once
// A pattern's 1024 cells packed two to a byte, as a record's bitmap holds them: byte
// 16 * (row - 1) + (column - 1) / 2 holds a pair, the odd (left) column in the high nibble.

#include "types/PatternRecord.h"
#include "types/PatternTable.h"

using PatternBitmap = std::array<std::uint8_t, PatternRecord::kBitmapBytes>;

// Rows 1..32 in order, in each row the pairs (1, 2), (3, 4), ..., (31, 32).
PatternBitmap PackPattern(const PatternTable& pattern);

// Left cell = byte div 16, right cell = byte mod 16.
PatternTable UnpackPattern(const PatternBitmap& bitmap);
