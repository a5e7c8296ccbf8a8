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

TEST(Windows1252, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 1; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    EXPECT_EQ(ToWindows1252(FromWindows1252(all)), all);
    EXPECT_EQ(FromWindows1252("\xE9t\xE9"), "\xC3\xA9t\xC3\xA9");
}
