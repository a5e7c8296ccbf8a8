#pragma once
// Run-length code streams of BMP pixels (RLE8, RLE4), written code by code or by an encoder of runs
// and absolute runs, for the BMP fixtures and the run-length walk's own tests; no Qt.

#include <initializer_list>
#include <string>
#include <vector>

namespace fixtures {

// A run-length code stream (RLE8, or RLE4 with two pixels a byte), code by code.
class RunLengthCodes {
public:
    explicit RunLengthCodes(bool fourBit) : fourBit_(fourBit) {}

    // `count` pixels of `value`: an index, or for RLE4 two indices alternating (high nibble first).
    RunLengthCodes& Run(int count, int value) { return Put({count, value}); }
    // Pixels as they are, padded to 16 bits; at least 3.
    RunLengthCodes& Absolute(const std::vector<int>& indices) {
        Put({0, static_cast<int>(indices.size())});
        std::string data;
        for (std::size_t i = 0; i < indices.size(); ++i) {
            if (!fourBit_) {
                data.push_back(static_cast<char>(indices[i]));
            } else if (i % 2 == 0) {
                data.push_back(static_cast<char>(indices[i] << 4));
            } else {
                data.back() = static_cast<char>(data.back() | indices[i]);
            }
        }
        if (data.size() % 2) {
            data.push_back('\0');
        }
        bytes_ += data;
        return *this;
    }
    RunLengthCodes& EndOfLine() { return Put({0, 0}); }
    RunLengthCodes& EndOfBitmap() { return Put({0, 1}); }
    RunLengthCodes& Move(int right, int up) { return Put({0, 2, right, up}); }
    // A row as an encoder writes it: runs of three or more alike, absolute runs between them.
    RunLengthCodes& Row(const std::vector<int>& indices) {
        const auto width = static_cast<int>(indices.size());
        int x = 0;
        auto alikeFrom = [&](int at) {
            int n = 1;
            while (at + n < width && n < 255 &&
                   indices[static_cast<std::size_t>(at + n)] == indices[static_cast<std::size_t>(at)]) {
                ++n;
            }
            return n;
        };
        while (x < width) {
            int alike = alikeFrom(x);
            if (alike >= 3 || width - x < 3) {
                Run(alike, Both(indices[static_cast<std::size_t>(x)]));
                x += alike;
                continue;
            }
            std::vector<int> plain;
            while (x < width && plain.size() < 255 && alikeFrom(x) < 3) {
                plain.push_back(indices[static_cast<std::size_t>(x++)]);
            }
            if (plain.size() >= 3) {
                Absolute(plain);
            } else {
                for (const int index : plain) {
                    Run(1, Both(index));
                }
            }
        }
        return *this;
    }
    RunLengthCodes& Bytes(const std::string& raw) {
        bytes_ += raw;
        return *this;
    }
    const std::string& Coded() const { return bytes_; }

private:
    int Both(int index) const { return fourBit_ ? (index << 4 | index) : index; }
    RunLengthCodes& Put(std::initializer_list<int> values) {
        for (const int v : values) {
            bytes_.push_back(static_cast<char>(v));
        }
        return *this;
    }

    bool fourBit_;
    std::string bytes_;
};

// The indices of a run-length fixture: bands of runs, with patches where every pixel differs.
inline int RunLengthIndex(int x, int y, int colours) {
    if ((x / 9 + y / 4) % 3 == 0) {
        return (x * 37 + y * 11 + (x ^ y) * 5) % colours;
    }
    return (x / (3 + y % 5) + y / 6) % colours;
}

// A whole coded picture of `height` rows of RunLengthIndex, stored as a bottom-up or top-down file
// keeps them; each row ends with an end of line except the last, which ends with the end-of-bitmap
// code, or with an end of line and then that code (`lastEndOfLine`, as ImageMagick writes them).
inline RunLengthCodes RunLengthPictureCodes(int width, int height, int bits, bool topDown,
                                            bool lastEndOfLine = false, int colours = 0) {
    colours = colours ? colours : 1 << bits;
    RunLengthCodes codes(bits == 4);
    for (int stored = 0; stored < height; ++stored) {
        const int y = topDown ? stored : height - 1 - stored;
        std::vector<int> row;
        for (int x = 0; x < width; ++x) {
            row.push_back(RunLengthIndex(x, y, colours));
        }
        codes.Row(row);
        if (stored < height - 1 || lastEndOfLine) {
            codes.EndOfLine();
        }
    }
    codes.EndOfBitmap();
    return codes;
}

} // namespace fixtures
