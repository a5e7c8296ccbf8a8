/*
 * Checks the upload link from its parts to the whole: how single bytes and characters of a name
 * are escaped, the order of the parameters, the limit on the name and the layout of the bitmap.
 * The two helpers cut the name and the bitmap out of a finished link, so those tests need not
 * spell out the rest. Names go in as UTF-8 and come out as escaped code-page bytes.
 */
#include "upload/UploadLink.h"

#include <gtest/gtest.h>

namespace {

// The text between "&PatternName=" and "&PatternBitmap=".
std::string NamePart(const std::string& link) {
    // The link must hold both keys. A name can't imitate one, because its "&" and "=" are escaped.
    const std::string key = "&PatternName=";
    const std::size_t from = link.find(key) + key.size();
    return link.substr(from, link.find("&PatternBitmap=") - from);
}

std::string BitmapPart(const std::string& link) {
    const std::string key = "&PatternBitmap=";
    // Runs to the end of the link, which works because the bitmap comes last.
    return link.substr(link.find(key) + key.size());
}

PatternTable Filled(std::int16_t color) {
    PatternTable pattern;
    pattern.Fill(color);
    return pattern;
}

TEST(UrlEncode, KeepsOnlyAsciiLettersAndDigits) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    const Case cases[] = {
        {"My Cat!", "My%20Cat%21"},
        {"a_b", "a%5Fb"},
        {"\t", "%09"},
        {"\xC3\xA9", "%E9"},     // é by its single code-page byte
        {"\xE2\x82\xAC", "%80"}, // €
        {"\xE6\x97\xA5", "%3F"}, // 日 has no byte: "?"
        {"\x01", "%01"},
        {"a-b.c~d+e", "a%2Db%2Ec%7Ed%2Be"},
        {"AZaz09", "AZaz09"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UrlEncode(c.text), c.encoded) << "for \"" << c.text << "\"";
    }
}

TEST(UrlEncode, EscapesEveryByteButLettersAndDigitsWithTwoUpperCaseDigits) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const bool plain = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9');
        // The high half of the byte comes first: 0xE9 gives 14 and 9, so "%E9".
        const std::string expected = plain ? byte : std::string{'%', kHex[b >> 4], kHex[b & 0xF]};
        EXPECT_EQ(UrlEncodeBytes(byte), expected) << "byte " << b;
        // From 1 to 127 a byte is also a whole UTF-8 character with the same code-page value, so
        // both functions must agree. A lone byte from 128 up is not valid UTF-8.
        if (b < 128 && b > 0) {
            EXPECT_EQ(UrlEncode(byte), expected) << "ASCII character " << b;
        }
    }
}

TEST(BuildUploadUrl, PutsThePartsInTheirOrder) {
    PatternTable pattern = Filled(15);
    pattern(1, 1) = 10;
    pattern(32, 32) = 2;
    const std::string link = BuildUploadUrl(7, "My Cat!", pattern, "example.test");
    // One A, 1022 times F and one 2 make up the 1024 cells.
    EXPECT_EQ(link, "http://example.test/pattern_add.asp?PatternID=0&PaletteNumber=7&PatternName=My%20Cat%21"
                    "&PatternBitmap=A" +
                        std::string(1022, 'F') + "2");
    // The palette number is written in decimal, unlike the bitmap's hex digits; 66 is the length
    // of the expected start.
    EXPECT_EQ(BuildUploadUrl(16, "x", pattern, "h").substr(0, 66),
              "http://h/pattern_add.asp?PatternID=0&PaletteNumber=16&PatternName=");
}

TEST(BuildUploadUrl, UsesTheCommunityHostByDefault) {
    const std::string link = BuildUploadUrl(1, "", Filled(1));
    // The host the build was configured with (TESSELLON_COMMUNITY_HOST).
    const std::string start =
        std::string("http://") + TESSELLON_COMMUNITY_HOST + "/pattern_add.asp?PatternID=0&PaletteNumber=1";
    EXPECT_EQ(link.substr(0, start.size()), start);
}

TEST(BuildUploadUrl, AnEmptyNameLeavesTheKeysSideBySide) {
    EXPECT_NE(BuildUploadUrl(3, "", Filled(1), "h").find("&PatternName=&PatternBitmap="), std::string::npos);
}

TEST(BuildUploadUrl, SendsOnlyTheFirst100CharactersOfTheName) {
    struct Case {
        std::string name;
        std::string encoded;
    };
    auto times = [](int n, const std::string& s) {
        std::string out;
        for (int i = 0; i < n; ++i) {
            out += s;
        }
        return out;
    };
    // The limit counts characters before they are escaped. 150 times é is 300 bytes, yet 100 of
    // them are sent. In the mixed row 日 is the 100th character, so it stays as "%3F" and the b is
    // dropped.
    const Case cases[] = {
        {times(150, "x"), times(100, "x")},
        {times(101, "x"), times(100, "x")},
        {times(100, "x"), times(100, "x")},
        {times(99, "x"), times(99, "x")},
        {times(150, "\xC3\xA9"), times(100, "%E9")},                     // é: characters, not UTF-8 bytes
        {times(99, "a") + "\xE6\x97\xA5" + "b", times(99, "a") + "%3F"}, // 日 counts as one
        {times(150, " "), times(100, "%20")},
    };
    for (const Case& c : cases) {
        const std::string part = NamePart(BuildUploadUrl(1, c.name, Filled(1), "h"));
        EXPECT_EQ(part, c.encoded) << "for a name of " << c.name.size() << " bytes";
        // 100 characters at three letters each, when all are escaped, is the longest name part.
        EXPECT_LE(part.size(), 300u);
    }
}

TEST(BuildUploadUrl, WritesOneDigitPerCellRowByRow) {
    EXPECT_EQ(BitmapPart(BuildUploadUrl(1, "n", Filled(15), "h")), std::string(1024, 'F'));
    EXPECT_EQ(BitmapPart(BuildUploadUrl(1, "n", Filled(1), "h")), std::string(1024, '1'));

    PatternTable pattern = Filled(15);
    pattern(1, 1) = 10;
    pattern(32, 32) = 2;
    // The digit numbers noted here count from 1, the string indices below from 0: digit 32 is
    // bitmap[31].
    pattern(1, 32) = 3; // digit 32
    pattern(2, 1) = 12; // digit 33
    pattern(17, 5) = 9; // digit 16 * 32 + 5
    const std::string bitmap = BitmapPart(BuildUploadUrl(1, "n", pattern, "h"));
    ASSERT_EQ(bitmap.size(), 1024u);
    EXPECT_EQ(bitmap.front(), 'A');
    EXPECT_EQ(bitmap.back(), '2');
    EXPECT_EQ(bitmap[31], '3');
    EXPECT_EQ(bitmap[32], 'C');
    EXPECT_EQ(bitmap[16 * 32 + 4], '9');
    for (int r = 1; r <= 32; ++r) {
        for (int c = 1; c <= 32; ++c) {
            // Cells count from 1: row 17, column 5 gives 32 * 16 + 4 = 516.
            const char digit = bitmap[static_cast<std::size_t>(32 * (r - 1) + (c - 1))];
            EXPECT_EQ(digit, "0123456789ABCDEF"[pattern(r, c)]) << "at row " << r << " column " << c;
        }
    }
}

} // namespace
