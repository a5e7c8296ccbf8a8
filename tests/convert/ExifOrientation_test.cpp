/*
 * Feeds ExifOrientation hand-built blocks and checks its answer: the stored orientation in either
 * byte order, 1 when a readable directory has no such tag, and 0 when the block or the tag cannot
 * be used. Tag makes one 12-byte entry and Block puts the headers and the entry count before the
 * entries; both need the same byte order.
 */
#include "convert/ExifOrientation.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// An Exif block whose first directory holds `tags` (each 12 bytes, already in the block's byte order).
std::string Block(bool bigEndian, const std::string& tags, int count) {
    // The length is given because the text holds zero bytes; without it the string would end after
    // "Exif".
    std::string block("Exif\0\0", 6);
    block += bigEndian ? std::string("MM\0\x2A\0\0\0\x08", 8) : std::string("II\x2A\0\x08\0\0\0", 8);
    // The count is separate from `tags`, so a case can claim more entries than it holds.
    block +=
        bigEndian ? std::string{'\0', static_cast<char>(count)} : std::string{static_cast<char>(count), '\0'};
    return block + tags;
}

std::string Tag(bool bigEndian, int tag, int type, int count, int value) {
    auto two = [bigEndian](int v) {
        return bigEndian ? std::string{static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)}
                         : std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    };
    const std::string four = bigEndian ? two(0) + two(count) : two(count) + two(0);
    // A two-byte value fills the first half of its four-byte field in both byte orders, unlike the
    // count above, whose halves swap.
    const std::string valueField = two(value) + two(0);
    return two(tag) + two(type) + four + valueField;
}

TEST(ExifOrientation, ReadsTheOrientationTagInEitherByteOrderAndTellsWhenItCannot) {
    const std::string artist0 = Tag(false, 0x013B, 2, 1, 0);
    const std::string artist1 = Tag(true, 0x013B, 2, 1, 0);
    struct Case {
        const char* what;
        std::string block;
        int expected;
    };
    const Case cases[] = {
        {"little-endian 6", Block(false, artist0 + Tag(false, 0x0112, 3, 1, 6), 2), 6},
        {"big-endian 8", Block(true, artist1 + Tag(true, 0x0112, 3, 1, 8), 2), 8},
        {"as taken", Block(false, Tag(false, 0x0112, 3, 1, 1), 1), 1},
        {"no orientation tag", Block(true, artist1, 1), 1},
        {"no tags", Block(false, "", 0), 1},
        {"value out of range", Block(false, Tag(false, 0x0112, 3, 1, 9), 1), 0},
        {"wrong type", Block(false, Tag(false, 0x0112, 4, 1, 6), 1), 0},
        {"directory cut short", Block(false, Tag(false, 0x0112, 3, 1, 6).substr(0, 7), 1), 0},
        {"more entries than bytes", Block(false, artist0, 3), 0},
        {"not Exif", std::string("http://ns.adobe.com/xap/1.0/"), 0},
        {"no byte order", std::string("Exif\0\0XX\x2A\0\x08\0\0\0\0\0", 16), 0},
        {"empty", std::string(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExifOrientation(c.block), c.expected) << c.what;
    }
}

} // namespace
