/*
 * Picks one entry from an icon file's directory and returns its zero-based index, reading nothing
 * beyond the directory itself.
 */
#include "convert/IconImages.h"

std::optional<int> LargestIconImage(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t kHeader = 6;
    constexpr std::size_t kEntry = 16;
    if (bytes.size() < kHeader) {
        return std::nullopt;
    }
    // The count is little-endian: bytes 3 and 0 mean 3 entries, so at least 54 bytes must be
    // there.
    const int count = bytes[4] | (bytes[5] << 8);
    if (count == 0 || bytes.size() < kHeader + kEntry * static_cast<std::size_t>(count)) {
        return std::nullopt;
    }
    int best = 0;
    std::uint32_t bestPixels = 0;
    int bestBits = -1;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t* entry = bytes.data() + kHeader + kEntry * static_cast<std::size_t>(i);
        // A side of 0 stands for 256.
        const std::uint32_t width = entry[0] == 0 ? 256u : entry[0];
        const std::uint32_t height = entry[1] == 0 ? 256u : entry[1];
        const int bits = entry[6] | (entry[7] << 8);
        const std::uint32_t pixels = width * height;
        // Strict comparisons keep the earlier of two equal entries; at 32 x 32, 32 bits replace 8.
        if (pixels > bestPixels || (pixels == bestPixels && bits > bestBits)) {
            best = i;
            bestPixels = pixels;
            bestBits = bits;
        }
    }
    return best;
}
