/*
 * Checks the way from typed UTF-8 text to the 16 bytes of a stored name and back. StoreName
 * encodes, cuts and pads; NameText decodes the full width, and TrimmedNameText also drops the
 * outer spaces. The last test joins both directions, since a name shown and stored again must give
 * the same bytes.
 */
#include "collection/PatternName.h"

#include <gtest/gtest.h>

namespace {

std::string Bytes(const PatternNameBytes& name) {
    return {name.begin(), name.end()};
}

TEST(PatternName, StoresWindows1252CutOrPaddedTo16) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    // In the euro case the "5" is a literal of its own, because a hex escape would otherwise take
    // it in as one more digit.
    const Case cases[] = {
        {"", "                "},
        {"My Cat", "My Cat          "},
        {"  lead", "  lead          "},
        {"exactly sixteen!", "exactly sixteen!"},
        {"twenty characters!!!", "twenty character"},
        {"Caf\xC3\xA9", "Caf\xE9            "}, // é is one byte
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xE9\xE9\xE9\xE9\xE9\xE9\xE9         "},
        {"\xE6\x97\xA5\xE6\x9C\xAC", "??              "}, // characters it cannot hold
        {"\xE2\x82\xAC"
         "5",
         "\x80"
         "5              "}, // €
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bytes(StoreName(c.typed)), c.stored) << c.typed;
    }
}

TEST(PatternName, ShowsDecodedUntrimmedAndTrimmedInTheNameBox) {
    // The text is 14 bytes once encoded, so two spaces of padding follow it; the leading two were
    // typed.
    const PatternNameBytes cafe = StoreName("  Caf\xC3\xA9 au lait");
    EXPECT_EQ(NameText(cafe), "  Caf\xC3\xA9 au lait  ");
    EXPECT_EQ(TrimmedNameText(cafe), "Caf\xC3\xA9 au lait");
    EXPECT_EQ(NameText(StoreName("")), std::string(16, ' '));
    EXPECT_EQ(TrimmedNameText(StoreName("")), "");
    EXPECT_EQ(TrimmedNameText(StoreName("temp 3 8 1 4 9")), "temp 3 8 1 4 9");
}

TEST(PatternName, AStoredNameSurvivesBeingShownAndStoredAgain) {
    for (const char* typed : {"\xC3\xA9t\xC3\xA9", "plain", "\xC5\x93uvre \xE2\x82\xAC"}) {
        const PatternNameBytes stored = StoreName(typed);
        EXPECT_EQ(StoreName(NameText(stored)), stored) << typed;
    }
}

} // namespace
