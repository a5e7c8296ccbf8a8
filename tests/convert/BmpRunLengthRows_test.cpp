// The run-length walk without Qt: coded pictures come back as their indices, in stored order, however
// the bytes arrive; Qt's way with runs past a row's end and with moves; and the files it leaves to
// the full decode. (Its agreement with Qt's own decode is tested against Qt in RowReaders_qttest.)
#include "convert/BmpRunLengthRows.h"

#include "RunLengthFixtures.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using fixtures::RunLengthCodes;
using Rows = std::vector<std::vector<int>>;

// The stored rows `codes` make, each handed over once and in order, or nothing when the walk leaves
// the file to the full decode. Each read gives at most `chunk` bytes.
std::optional<Rows> Walked(const std::string& codes, int width, int height, bool fourBit,
                           std::size_t chunk = 4096) {
    std::size_t at = 0;
    const CodedBytes read = [&](std::uint8_t* into, std::size_t most) {
        const std::size_t n = std::min({most, chunk, codes.size() - at});
        std::copy_n(codes.begin() + static_cast<std::ptrdiff_t>(at), n, into);
        at += n;
        return n;
    };
    Rows rows;
    const FinalRow take = [&](int stored, const std::uint8_t* indices) {
        EXPECT_EQ(stored, static_cast<int>(rows.size()));
        rows.emplace_back(indices, indices + width);
    };
    if (!WalkRunLengthRows({width, height, fourBit}, read, take)) {
        return std::nullopt;
    }
    EXPECT_EQ(rows.size(), static_cast<std::size_t>(height));
    return rows;
}

// The rows of RunLengthPictureCodes in stored order (the picture's last row first).
Rows PictureRows(int width, int height, int colours) {
    Rows rows(static_cast<std::size_t>(height));
    for (int stored = 0; stored < height; ++stored) {
        for (int x = 0; x < width; ++x) {
            rows[static_cast<std::size_t>(stored)].push_back(
                fixtures::RunLengthIndex(x, height - 1 - stored, colours));
        }
    }
    return rows;
}

Rows Filled(int width, const std::vector<int>& values) {
    Rows rows;
    for (const int value : values) {
        rows.emplace_back(static_cast<std::size_t>(width), value);
    }
    return rows;
}

TEST(BmpRunLengthRows, GivesBackTheCodedIndicesHoweverTheBytesArrive) {
    for (const int bits : {8, 4}) {
        for (const int width : {1, 2, 3, 37, 38, 300}) {
            for (const int height : {1, 2, 29}) {
                for (const bool lastEndOfLine : {false, true}) {
                    const std::string codes =
                        fixtures::RunLengthPictureCodes(width, height, bits, false, lastEndOfLine).Coded();
                    for (const std::size_t chunk : {std::size_t{1}, std::size_t{3}, std::size_t{4096}}) {
                        EXPECT_EQ(Walked(codes, width, height, bits == 4, chunk),
                                  PictureRows(width, height, 1 << bits))
                            << bits << " bits " << width << " x " << height << " last line " << lastEndOfLine
                            << " chunk " << chunk;
                    }
                }
            }
        }
    }
}

// Rows 38 pixels wide are kept 40 apart: a run 5 past the end fills the 2 padding pixels, then the
// first 3 of the row stored before; in the first stored row it stops at the row's end. A move past
// the row's end goes back to its last pixel; a move past the last row stays on it.
TEST(BmpRunLengthRows, RunsPastARowsEndAndMovesGoWhereQtsReaderTakesThem) {
    for (const bool fourBit : {false, true}) {
        auto both = [&](int index) { return fourBit ? index << 4 | index : index; };
        RunLengthCodes codes(fourBit);
        codes.Run(38, both(1)).Run(5, both(2)).EndOfLine();
        codes.Run(38, both(3)).Run(5, both(4)).Move(7, 0).Run(1, both(6)).EndOfLine();
        codes.Move(0, 9).Run(38, both(5)).EndOfBitmap();
        Rows expected = Filled(38, {1, 3, 5});
        std::fill_n(expected[0].begin(), 3, 4);
        expected[1].back() = 6;
        EXPECT_EQ(Walked(codes.Coded(), 38, 3, fourBit), expected) << fourBit;
    }
}

// Two pixels alternate in an RLE4 run; absolute runs of every length keep their 16-bit padding.
TEST(BmpRunLengthRows, ReadsAlternatingPairsAndPaddedAbsoluteRuns) {
    RunLengthCodes codes(true);
    std::vector<int> expected;
    for (int count = 1; count <= 9; ++count) {
        codes.Run(count, 0x5A);
        for (int i = 0; i < count; ++i) {
            expected.push_back(i % 2 ? 0xA : 0x5);
        }
        if (count >= 3) {
            std::vector<int> plain;
            for (int i = 0; i < count; ++i) {
                plain.push_back((count + i) % 16);
            }
            codes.Absolute(plain);
            expected.insert(expected.end(), plain.begin(), plain.end());
        }
    }
    codes.EndOfBitmap();
    const auto width = static_cast<int>(expected.size());
    EXPECT_EQ(Walked(codes.Coded(), width, 1, true), Rows{expected});
}

// Whatever leaves a pixel no code sets, reads the codes otherwise than the full decode's
// completeness check, or ends before the end-of-bitmap code, is left to the full decode.
TEST(BmpRunLengthRows, LeavesToTheFullDecodeWhatItCannotKnowExactly) {
    struct Case {
        const char* what;
        std::function<void(RunLengthCodes&)> write; // three rows of 10
    };
    const Case cases[] = {
        {"a move right",
         [](RunLengthCodes& c) {
             c.Run(4, 1).Move(2, 0).Run(4, 1).EndOfLine().Run(10, 2).EndOfLine().Run(10, 3).EndOfBitmap();
         }},
        {"a move up past a row",
         [](RunLengthCodes& c) { c.Run(10, 1).EndOfLine().Move(0, 1).Run(10, 3).EndOfBitmap(); }},
        {"an early end of bitmap",
         [](RunLengthCodes& c) { c.Run(10, 1).EndOfLine().Run(10, 2).EndOfBitmap(); }},
        {"a row ended early",
         [](RunLengthCodes& c) { c.Run(10, 1).EndOfLine().Run(9, 2).EndOfLine().Run(10, 3).EndOfBitmap(); }},
        {"no end of bitmap",
         [](RunLengthCodes& c) { c.Run(10, 1).EndOfLine().Run(10, 2).EndOfLine().Run(10, 3).EndOfLine(); }},
        {"no end of bitmap after codes past the last row",
         [](RunLengthCodes& c) {
             c.Run(10, 1).EndOfLine().Run(10, 2).EndOfLine().Run(10, 3).EndOfLine().Run(3, 3);
         }},
        {"an absolute run cut short at the first row's end",
         [](RunLengthCodes& c) {
             c.Run(8, 1).Absolute({1, 2, 3, 4}).EndOfLine().Run(10, 2).EndOfLine().Run(10, 3).EndOfBitmap();
         }},
        {"the file ending in an absolute run",
         [](RunLengthCodes& c) {
             c.Run(10, 1).EndOfLine().Run(10, 2).EndOfLine().Run(4, 3).Bytes({0, 6, 1});
         }},
    };
    for (const Case& c : cases) {
        RunLengthCodes codes(false);
        c.write(codes);
        EXPECT_EQ(Walked(codes.Coded(), 10, 3, false), std::nullopt) << c.what;
    }
}

} // namespace
