#pragma once
// GIF files of the kinds the row reader must read as Qt does, or leave to the full decode: a small
// encoder of our own (Qt writes no GIF), with a first frame anywhere on the screen, interlaced or
// not, global or local colours, a transparent index, and more frames after the first.

#include <QFile>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

struct GifKind {
    int screenWidth = 200;
    int screenHeight = 150;
    int left = 0; // the first frame's place and size; 0 width for the whole screen
    int top = 0;
    int width = 0;
    int height = 0;
    int colourBits = 8;   // 2..8: the table's size is 1 << colourBits
    bool global = true;   // a global colour table
    bool local = false;   // a local one on the first frame
    int transparent = -1; // a graphic control extension with this transparent index
    int background = 3;
    bool interlaced = false;
    bool animated = false; // a second frame follows the first
    bool endCode = true;   // the code stream ends in its end code
    double coded = 1.0;    // the share of the first frame's pixels its code stream holds
};

inline std::string GifKindName(const GifKind& k) {
    return std::to_string(k.screenWidth) + "x" + std::to_string(k.screenHeight) +
           (k.width ? "-frame" + std::to_string(k.left) + "," + std::to_string(k.top) + "," +
                          std::to_string(k.width) + "x" + std::to_string(k.height)
                    : "") +
           "-" + std::to_string(k.colourBits) + "bit" + (k.global ? "-global" : "") +
           (k.local ? "-local" : "") +
           (k.transparent >= 0 ? "-transparent" + std::to_string(k.transparent) : "") +
           (k.interlaced ? "-interlaced" : "") + (k.animated ? "-animated" : "") +
           (k.endCode ? "" : "-noend") +
           (k.coded < 1.0 ? "-coded" + std::to_string(static_cast<int>(k.coded * 100)) : "");
}

class GifWriter {
public:
    void Byte(int b) { bytes_.push_back(static_cast<char>(b & 0xFF)); }
    void Word(int w) {
        Byte(w);
        Byte(w >> 8);
    }
    void Table(int bits, std::uint32_t seed) {
        for (int i = 0; i < (1 << bits); ++i) {
            Byte((i * 53 + static_cast<int>(seed) * 7) % 256);
            Byte((i * 97 + 11) % 256);
            Byte((255 - i * 29) % 256);
        }
    }
    // The indices, LZW-coded in sub-blocks, with a clear code at the start and whenever the table
    // is full.
    void Codes(const std::vector<std::uint8_t>& indices, int minBits, bool endCode) {
        Byte(minBits);
        const int clear = 1 << minBits;
        std::vector<std::uint8_t> data;
        std::uint32_t bits = 0;
        int count = 0;
        int width = minBits + 1;
        auto put = [&](int code) {
            bits |= static_cast<std::uint32_t>(code) << count;
            count += width;
            while (count >= 8) {
                data.push_back(static_cast<std::uint8_t>(bits & 0xFF));
                bits >>= 8;
                count -= 8;
            }
        };
        std::vector<std::vector<int>> next; // next[code][byte] = longer code, or -1
        auto reset = [&] {
            next.assign(4096, std::vector<int>());
            width = minBits + 1;
        };
        reset();
        int nextCode = clear + 2;
        put(clear);
        int current = -1;
        for (const std::uint8_t index : indices) {
            if (current < 0) {
                current = index;
                continue;
            }
            std::vector<int>& children = next[static_cast<std::size_t>(current)];
            if (!children.empty() && children[index] >= 0) {
                current = children[index];
                continue;
            }
            put(current);
            if (nextCode < 4096) {
                if (children.empty()) {
                    children.assign(256, -1);
                }
                children[index] = nextCode++;
                if (nextCode > (1 << width) && width < 12) {
                    ++width;
                }
            } else {
                put(clear);
                reset();
                nextCode = clear + 2;
            }
            current = index;
        }
        if (current >= 0) {
            put(current);
        }
        if (endCode) {
            put(clear + 1);
        }
        if (count > 0) {
            data.push_back(static_cast<std::uint8_t>(bits & 0xFF));
        }
        for (std::size_t at = 0; at < data.size(); at += 255) {
            const std::size_t n = std::min<std::size_t>(255, data.size() - at);
            Byte(static_cast<int>(n));
            bytes_.append(reinterpret_cast<const char*>(&data[at]), static_cast<qsizetype>(n));
        }
        Byte(0);
    }
    QByteArray bytes_;
};

// The first frame's colour indices, rows from the top, in the order the file stores them.
inline std::vector<std::uint8_t> GifIndices(int width, int height, int colourBits, bool interlaced,
                                            std::uint32_t seed) {
    std::vector<int> order;
    if (interlaced) {
        for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
            for (int y = start; y < height; y += step) {
                order.push_back(y);
            }
        }
    } else {
        for (int y = 0; y < height; ++y) {
            order.push_back(y);
        }
    }
    std::vector<std::uint8_t> indices;
    std::uint32_t grain = 2463534242u + seed;
    for (const int y : order) {
        for (int x = 0; x < width; ++x) {
            grain ^= grain << 13;
            grain ^= grain >> 17;
            grain ^= grain << 5;
            // Runs along the row, so the code table fills with long strings, and grain between them.
            const int value = (x / 5 + y / 3 + static_cast<int>(grain % 4 == 0 ? grain % 7 : 0));
            indices.push_back(static_cast<std::uint8_t>(value % (1 << colourBits)));
        }
    }
    return indices;
}

inline bool WriteGif(const QString& path, const GifKind& k, std::uint32_t seed = 1) {
    GifWriter w;
    w.bytes_.append("GIF89a");
    w.Word(k.screenWidth);
    w.Word(k.screenHeight);
    w.Byte((k.global ? 0x80 : 0) | 0x70 | (k.colourBits - 1));
    w.Byte(k.background);
    w.Byte(0);
    if (k.global) {
        w.Table(k.colourBits, seed);
    }
    const int width = k.width ? k.width : k.screenWidth;
    const int height = k.width ? k.height : k.screenHeight;
    auto frame = [&](int left, int top, int fw, int fh, bool local, bool interlaced, int transparent,
                     std::uint32_t frameSeed) {
        if (transparent >= 0 || k.animated) {
            w.Byte(0x21);
            w.Byte(0xF9);
            w.Byte(4);
            w.Byte((transparent >= 0 ? 1 : 0) | (1 << 2));
            w.Word(10);
            w.Byte(transparent >= 0 ? transparent : 0);
            w.Byte(0);
        }
        w.Byte(0x2C);
        w.Word(left);
        w.Word(top);
        w.Word(fw);
        w.Word(fh);
        w.Byte((local ? 0x80 | (k.colourBits - 1) : 0) | (interlaced ? 0x40 : 0));
        if (local) {
            w.Table(k.colourBits, frameSeed + 1000);
        }
        std::vector<std::uint8_t> indices = GifIndices(fw, fh, k.colourBits, interlaced, frameSeed);
        if (frameSeed == seed) { // the first frame
            indices.resize(static_cast<std::size_t>(static_cast<double>(indices.size()) * k.coded));
        }
        w.Codes(indices, std::max(2, k.colourBits), k.endCode);
    };
    if (k.animated) {
        w.bytes_.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    }
    frame(k.left, k.top, width, height, k.local, k.interlaced, k.transparent, seed);
    if (k.animated) {
        frame(k.screenWidth / 4, k.screenHeight / 4, k.screenWidth / 2, k.screenHeight / 2, true, false, 1,
              seed + 7);
    }
    w.Byte(0x3B);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(w.bytes_) == w.bytes_.size();
}

} // namespace fixtures
