#pragma once
// The fields of a BMP file's headers that say how large its picture is and how its pixels are kept.

#include <cstdint>
#include <optional>
#include <span>

struct BmpHeader {
    std::uint32_t dataOffset = 0; // where the pixels start
    std::uint64_t width = 0;
    std::uint64_t height = 0; // rows, whichever way they run
    std::uint32_t bitCount = 0;
    std::uint32_t compression = 0; // 0 none, 1 RLE8, 2 RLE4, 3 bit fields, ...
    std::uint32_t imageSize = 0;   // the pixel data's length; may be 0 when uncompressed
};

// Nothing when the bytes end inside the headers or hold a header of a kind not known here.
std::optional<BmpHeader> ReadBmpHeader(std::span<const std::uint8_t> bytes);
