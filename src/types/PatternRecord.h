#pragma once
// One stored pattern: a 16-character name, its palette and 1024 cells packed two to a byte.

#include <array>
#include <cstdint>

struct PatternRecord {
    static constexpr int kNameLength = 16;
    static constexpr int kBitmapBytes = 512;

    std::array<char, kNameLength> Name{};            // single-byte Windows-1252 characters, space-padded
    std::int16_t Palette = 0;                        // 1..16 in a valid record
    std::array<std::uint8_t, kBitmapBytes> Bitmap{}; // left cell in the high nibble

    bool operator==(const PatternRecord&) const = default;
};

// The collection holds at most this many entries: AcsLast is a signed 16-bit index.
constexpr int kMaxAcsEntries = 32768;
