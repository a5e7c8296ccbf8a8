/*
 * Builds complete BMP files in memory from a BmpKind, which picks the depth, row order, header
 * size and compression. BmpFile makes the pixel data first, because the headers record its size,
 * then the info header, the masks and the palette, and joins them behind the 14-byte file header.
 * Uncoded pixels come from a fixed formula of position and component, so the same arguments give
 * the same bytes. BmpKindName turns the same description into a label.
 */
#pragma once
// BMP files of every depth and layout Qt's reader takes, written byte by byte (Qt's writer makes
// only 24-bit and palette files bottom-up), their pixels varied everywhere; run-length coded ones
// from RunLengthFixtures' codes.

#include "RunLengthFixtures.h"

#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

// When both are set, runLength wins over bitFields, in the pixel data and in the compression field
// alike.
struct BmpKind {
    int bits = 24;
    bool topDown = false;
    bool bitFields = false; // compression 3: masks (565 for 16 bits, with alpha for 32)
    int infoSize = 40;      // 40, 64 (OS/2 2.x), 108 (v4) or 124 (v5): the v4 and v5 headers hold the masks
    int coloursUsed = 0;    // the header's colour count; 0: all the depth allows
    bool darkFirst = false; // a 1-bit palette whose first colour is the darker
    bool runLength = false; // RLE8 or RLE4: RunLengthPictureCodes, or the codes given
};

// Every field shows in the name, so kinds that differ in any field get different names; the
// defaults give 24bit-bottomup-header40.
inline std::string BmpKindName(const BmpKind& k) {
    std::string name = std::to_string(k.bits) + "bit-" + (k.topDown ? "topdown" : "bottomup");
    name += k.bitFields ? "-bitfields" : "";
    name += "-header" + std::to_string(k.infoSize);
    name += k.coloursUsed ? "-colours" + std::to_string(k.coloursUsed) : "";
    name += k.darkFirst ? "-darkfirst" : "";
    name += k.runLength ? "-rle" : "";
    return name;
}

// Without runLength, `codes` is ignored and the rows are written uncoded.
inline QByteArray BmpFile(int width, int height, const BmpKind& k, const std::string* codes = nullptr) {
    // Lowest byte first, as BMP stores its numbers: 40 in 4 bytes becomes 0x28, 0, 0, 0.
    auto put = [](QByteArray& bytes, std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    const int colours = k.bits <= 8 ? (k.coloursUsed ? k.coloursUsed : 1 << k.bits) : 0;
    const bool masksAfter = k.bitFields && k.infoSize == 40;
    // Each row is padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) /
    // 32 = 4 words, so 16 bytes with one of padding.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * k.bits + 31) / 32 * 4;
    QByteArray pixels;
    // Each component c has its own slopes, so swapped channels or axes show: pixel (1, 0) has red
    // 29, green 37, blue 45 and alpha 53.
    auto sample = [&](int x, int y, int c) {
        return (x * (29 + 7 * c) + y * (11 + 3 * c) + (x ^ y) * c) & 0xFF;
    };
    if (k.runLength) {
        pixels = QByteArray::fromStdString(
            codes ? *codes : RunLengthPictureCodes(width, height, k.bits, k.topDown).Coded());
    } else {
        for (int stored = 0; stored < height; ++stored) {
            const int y = k.topDown ? stored : height - 1 - stored;
            QByteArray row(static_cast<qsizetype>(rowBytes), '\0');
            for (int x = 0; x < width; ++x) {
                const std::uint32_t r = sample(x, y, 0), g = sample(x, y, 1), b = sample(x, y, 2),
                                    a = sample(x, y, 3);
                if (k.bits <= 8) {
                    const std::uint32_t index = static_cast<std::uint32_t>(sample(x, y, 1)) % (1u << k.bits);
                    const std::size_t bit = static_cast<std::size_t>(x) * k.bits;
                    // The leftmost pixel takes the highest bits: with 4 bits, pixel 0 is shifted
                    // up by 4 and pixel 1 by 0, in the same byte. The OR relies on the row
                    // starting zeroed.
                    row[static_cast<qsizetype>(bit / 8)] =
                        static_cast<char>(static_cast<std::uint8_t>(row[static_cast<qsizetype>(bit / 8)]) |
                                          index << (8 - k.bits - bit % 8));
                } else if (k.bits == 16) {
                    const std::uint32_t value = k.bitFields ? (r >> 3) << 11 | (g >> 2) << 5 | b >> 3
                                                            : (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
                    row[2 * x] = static_cast<char>(value & 0xFF);
                    row[2 * x + 1] = static_cast<char>(value >> 8);
                } else {
                    const int bytes = k.bits / 8;
                    row[bytes * x] = static_cast<char>(b);
                    row[bytes * x + 1] = static_cast<char>(g);
                    row[bytes * x + 2] = static_cast<char>(r);
                    if (bytes == 4) {
                        row[bytes * x + 3] = static_cast<char>(a);
                    }
                }
            }
            pixels += row;
        }
    }
    QByteArray info;
    put(info, static_cast<std::uint32_t>(k.infoSize), 4);
    put(info, static_cast<std::uint32_t>(width), 4);
    // A negative height is what marks the rows as stored top first.
    put(info, static_cast<std::uint32_t>(k.topDown ? -height : height), 4);
    put(info, 1, 2);
    put(info, static_cast<std::uint32_t>(k.bits), 2);
    put(info, k.runLength ? (k.bits == 8 ? 1u : 2u) : k.bitFields ? 3u : 0u, 4);
    put(info, static_cast<std::uint32_t>(pixels.size()), 4);
    put(info, 2835, 4);
    put(info, 2835, 4);
    put(info, static_cast<std::uint32_t>(k.coloursUsed), 4);
    put(info, 0, 4);
    if (k.infoSize == 64) {
        info += QByteArray(24, '\0'); // the OS/2 fields past the common ones
    }
    QByteArray masks;
    if (k.bitFields || k.infoSize >= 108) {
        const bool deep = k.bits == 32;
        put(masks, deep ? 0x00FF0000u : 0xF800u, 4);
        put(masks, deep ? 0x0000FF00u : 0x07E0u, 4);
        put(masks, deep ? 0x000000FFu : 0x001Fu, 4);
    }
    // The 40 common bytes, 12 of colour masks, 4 of alpha mask, 4 of colour space and 48 of zeros
    // make 108; 16 more make 124.
    if (k.infoSize >= 108) {
        put(masks, k.bits == 32 && k.bitFields ? 0xFF000000u : 0u, 4); // alpha
        put(masks, 0x73524742u, 4);                                    // "sRGB"
        masks += QByteArray(36 + 12, '\0');                            // end points, gamma
        if (k.infoSize == 124) {
            masks += QByteArray(16, '\0');
        }
    }
    if (!masksAfter) {
        info += masks;
    }
    QByteArray palette;
    for (int i = 0; i < colours; ++i) {
        // With darkFirst unset, colour 0 is 230 and colour 1 is 20; set, they change places. Other
        // depths get -1, which selects the varied colours below.
        const int grey = k.bits == 1 ? ((i == 0) == k.darkFirst ? 20 : 230) : -1;
        put(palette,
            grey >= 0 ? static_cast<std::uint32_t>(grey * 0x010101)
                      : static_cast<std::uint32_t>(i * 0x3B2917 + 0x102030) & 0xFFFFFF,
            4);
    }
    QByteArray file("BM", 2);
    // The pixels start after everything else: 14 + 40 = 54 for a plain 24-bit file, 12 more when
    // masks follow the header.
    const std::uint32_t offset =
        static_cast<std::uint32_t>(14 + info.size() + (masksAfter ? masks.size() : 0) + palette.size());
    put(file, offset + static_cast<std::uint32_t>(pixels.size()), 4);
    put(file, 0, 4);
    put(file, offset, 4);
    file += info;
    if (masksAfter) {
        file += masks;
    }
    return file + palette + pixels;
}

} // namespace fixtures
