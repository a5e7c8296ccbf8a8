/*
 * Reads a BMP's picture size, depth and compression from its leading little-endian bytes, choosing
 * the layout by the info header's own size.
 */
#include "convert/BmpHeader.h"

#include <cstdlib>

namespace {

// Starts at the highest byte: 36 01 gives 0x0136. It checks no bounds, so the caller makes sure of
// the length first.
std::uint32_t Le(std::span<const std::uint8_t> bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

// Widened before the sign is dropped, so even -2147483648 has a positive counterpart.
std::uint64_t Side(std::uint32_t stored) {
    return static_cast<std::uint64_t>(std::llabs(static_cast<std::int32_t>(stored)));
}

} // namespace

std::optional<BmpHeader> ReadBmpHeader(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t kFileHeader = 14;
    if (bytes.size() < kFileHeader + 4) {
        return std::nullopt;
    }
    BmpHeader header;
    header.dataOffset = Le(bytes, 10, 4);
    const std::uint32_t infoSize = Le(bytes, 14, 4);
    // A size of 12 asks for 26 bytes, just where the last field read for it ends.
    if (bytes.size() < kFileHeader + infoSize) {
        return std::nullopt;
    }
    if (infoSize == 12) { // the old OS/2 header: 16-bit sides, never compressed
        header.width = Le(bytes, 18, 2);
        header.height = Le(bytes, 20, 2);
        header.bitCount = Le(bytes, 24, 2);
        return header;
    }
    if (infoSize < 40) {
        return std::nullopt;
    }
    header.width = Side(Le(bytes, 18, 4));
    header.height = Side(Le(bytes, 22, 4)); // negative: rows from the top
    header.bitCount = Le(bytes, 28, 2);
    header.compression = Le(bytes, 30, 4);
    header.imageSize = Le(bytes, 34, 4);
    return header;
}
