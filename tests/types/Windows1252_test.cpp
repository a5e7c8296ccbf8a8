#include "types/Windows1252.h"

#include <gtest/gtest.h>

TEST(Windows1252, EncodesWhatTheCodePageHoldsAndQuestionMarksTheRest) {
    struct Case {
        const char* utf8;
        const char* bytes;
    };
    const Case cases[] = {
        {"My Cat!", "My Cat!"},
        {"\xC3\xA9", "\xE9"},      // é
        {"\xE2\x82\xAC", "\x80"},  // €
        {"\xC5\x93", "\x9C"},      // œ
        {"\xE6\x97\xA5", "?"},     // 日
        {"\xF0\x9F\x90\xB6", "?"}, // a dog face emoji
        {"a\xC3\xBF"
         "b",
         "a\xFF"
         "b"},         // ÿ
        {"\xC3", "?"}, // a cut sequence
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToWindows1252(c.utf8), c.bytes) << c.utf8;
    }
}

// A byte sequence that is not valid UTF-8 never smuggles in a character by another road: an
// overlong NUL or newline, a surrogate half, or a code point past Unicode's last becomes one "?".
TEST(Windows1252, SequencesThatAreNotValidUtf8BecomeAQuestionMark) {
    struct Case {
        std::string utf8;
        std::string bytes;
    };
    const Case cases[] = {
        {"\xC0\x80x", "?x"},       // NUL in two bytes
        {"\xE0\x80\x8A", "?"},     // newline in three bytes
        {"\xC1\xA9", "?"},         // "i" in two bytes
        {"\xE0\x83\xA9", "?"},     // U+00E9 in three bytes, which would otherwise be E9
        {"\xF0\x80\x82\xAC", "?"}, // U+20AC in four bytes
        {"a\xED\xA0\x80"
         "b",
         "a?b"},                   // a surrogate half
        {"\xF4\x90\x80\x80", "?"}, // past U+10FFFF
        {"\x80\xBF", "??"},        // continuation bytes alone
        {"\xE2\x82"
         "A",
         "?"
         "?"
         "A"},                 // a sequence cut short by a plain character
        {"\xC2\x80", "?"},     // U+0080, the smallest two-byte form: a C1 control
        {"\xEF\xBF\xBD", "?"}, // U+FFFD itself
        {"\xC2\xA0", "\xA0"},  // the smallest two-byte form that the code page holds
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToWindows1252(c.utf8), c.bytes) << testing::PrintToString(c.utf8);
    }
}

TEST(Windows1252, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 1; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    EXPECT_EQ(ToWindows1252(FromWindows1252(all)), all);
    EXPECT_EQ(FromWindows1252("\xE9t\xE9"), "\xC3\xA9t\xC3\xA9");
}
