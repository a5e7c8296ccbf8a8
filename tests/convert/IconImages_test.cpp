/*
 * Assembles icon directories in memory, without image data, and compares the index
 * LargestIconImage returns with the expected one. Ties on size go to the greater depth, full ties
 * to the earlier entry, and an empty or truncated directory gives no index.
 */
#include "convert/IconImages.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct Entry {
    int side; // 0 stands for 256
    int bits;
};

// An icon directory of the given entries (the images themselves do not matter here).
std::vector<std::uint8_t> Directory(const std::vector<Entry>& entries) {
    // The count is a little-endian 16-bit field whose high byte stays 0, so at most 255 entries
    // fit.
    std::vector<std::uint8_t> bytes = {0, 0, 1, 0, static_cast<std::uint8_t>(entries.size()), 0};
    for (const Entry& e : entries) {
        const auto side = static_cast<std::uint8_t>(e.side);
        // The eight bytes left out, which hold the image's size and offset, are zero.
        const std::uint8_t entry[16] = {side, side, 0, 0, 1, 0, static_cast<std::uint8_t>(e.bits), 0};
        bytes.insert(bytes.end(), std::begin(entry), std::end(entry));
    }
    return bytes;
}

TEST(IconImages, TheLargestImageIsTakenTheDeeperOfTwoAsLarge) {
    struct Case {
        std::vector<Entry> entries;
        std::optional<int> largest;
        const char* what;
    };
    const Case cases[] = {
        {{{16, 32}}, 0, "one image"},
        {{{16, 32}, {48, 32}, {32, 32}}, 1, "the largest in the middle"},
        {{{0, 32}, {16, 32}}, 0, "a side of 0 is 256"},
        {{{48, 32}, {128, 32}, {0, 32}}, 2, "256 beats 128"},
        {{{32, 4}, {32, 8}, {32, 32}, {16, 32}}, 2, "of equal size, the deepest"},
        {{{32, 32}, {32, 32}}, 0, "of equal size and depth, the first"},
        {{}, std::nullopt, "no images"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LargestIconImage(Directory(c.entries)), c.largest) << c.what;
    }
    // A directory that claims more entries than the file holds.
    std::vector<std::uint8_t> cut = Directory({{16, 32}, {32, 32}});
    // Two entries take 6 + 2 * 16 = 38 bytes; at 37 the intact first entry must not be returned
    // either.
    cut.resize(cut.size() - 1);
    EXPECT_EQ(LargestIconImage(cut), std::nullopt);
}

} // namespace
