/*
 * Stores the ticked cells of patterns under keys made from their cells, and checks recall,
 * eviction, the text form and the file. Remember puts an entry at the front and reports whether
 * anything changed; ToText and FromText carry the entries across, and TickMemoryFile loads them
 * when constructed and writes them on Save. Tests build distinct patterns with NumberedPattern and
 * tick sets with TicksOf.
 */
#include "design/TickMemory.h"

#include "../collection/CollectionTestData.h"
#include "design/TickMemoryFile.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Pattern number i: colour 15 with one cell of colour i % 14 + 1 at cell i % 1024 + 1.
PatternTable NumberedPattern(int i) {
    PatternTable pattern;
    pattern.Fill(15);
    const int n = i % 1024;
    // The colour runs from 1 to 14 and so always stands out from the 15 around it. For example, 33
    // puts colour 6 at row 2, column 2.
    pattern(n / 32 + 1, n % 32 + 1) = static_cast<std::int16_t>(i % 14 + 1);
    // From 1024 on the positions repeat, so the last cell is marked as well.
    if (i >= 1024) {
        pattern(32, 32) = 1;
    }
    return pattern;
}

CellTicks TicksOf(std::initializer_list<int> cells) {
    CellTicks ticks;
    for (int n : cells) {
        // Cells count from 1 and bits from 0.
        ticks.set(static_cast<std::size_t>(n - 1));
    }
    return ticks;
}

TEST(TickMemory, RemembersRecallsAndForgetsByThePatternsCells) {
    TickMemory memory;
    const std::string a = TickKey(NumberedPattern(1));
    const std::string b = TickKey(NumberedPattern(2));
    EXPECT_NE(a, b);
    EXPECT_FALSE(memory.Recall(a));

    EXPECT_TRUE(memory.Remember(a, TicksOf({1, 2, 1024})));
    EXPECT_FALSE(memory.Remember(a, TicksOf({1, 2, 1024}))) << "the same again changes nothing";
    EXPECT_TRUE(memory.Remember(b, TicksOf({5})));
    EXPECT_EQ(memory.Recall(a), TicksOf({1, 2, 1024}));
    EXPECT_EQ(memory.Recall(b), TicksOf({5}));
    // The ticks are the same, but b was remembered since, so the change of order alone counts as a
    // change.
    EXPECT_TRUE(memory.Remember(a, TicksOf({1, 2, 1024}))) << "a goes back to the front";

    EXPECT_TRUE(memory.Remember(b, {})) << "no ticks: forgotten";
    EXPECT_FALSE(memory.Recall(b));
    // Nothing is left to forget, so this reports no change.
    EXPECT_FALSE(memory.Remember(b, {}));
    EXPECT_EQ(memory.Size(), 1u);

    // An edited pattern takes its entry along: the old key goes.
    const std::string edited = TickKey(NumberedPattern(3));
    // The third argument names the key being replaced; its entry is removed as the new one goes
    // in.
    EXPECT_TRUE(memory.Remember(edited, TicksOf({1}), a));
    EXPECT_FALSE(memory.Recall(a));
    EXPECT_EQ(memory.Recall(edited), TicksOf({1}));
    EXPECT_EQ(memory.Size(), 1u);
    EXPECT_TRUE(memory.Remember(edited, {}, a));
    EXPECT_EQ(memory.Size(), 0u);
}

TEST(TickMemory, KeepsTheMostRecentPatternsUpToItsLimit) {
    TickMemory memory;
    const int limit = static_cast<int>(TickMemory::kPatterns);
    for (int i = 0; i < limit; ++i) {
        // Ticks cell i + 1, which stays a real cell only while the limit is at most 1024.
        memory.Remember(TickKey(NumberedPattern(i)), TicksOf({i + 1}));
    }
    // Moves the oldest entry to the front, leaving pattern 1 as the least recent, so the next new
    // pattern pushes out that one instead of pattern 0.
    memory.Remember(TickKey(NumberedPattern(0)), TicksOf({1, 2})); // the first, ticked again
    memory.Remember(TickKey(NumberedPattern(limit)), TicksOf({3}));
    EXPECT_EQ(memory.Size(), TickMemory::kPatterns);
    EXPECT_EQ(memory.Recall(TickKey(NumberedPattern(0))), TicksOf({1, 2}));
    EXPECT_FALSE(memory.Recall(TickKey(NumberedPattern(1)))) << "the least recent went";
    EXPECT_EQ(memory.Recall(TickKey(NumberedPattern(2))), TicksOf({3}));
    EXPECT_EQ(memory.Recall(TickKey(NumberedPattern(limit))), TicksOf({3}));
}

TEST(TickMemory, TextRoundTripsAndPassesOverDamagedLines) {
    TickMemory memory;
    // Each of the 256 hexadecimal digits holds four ticks. Cells 1, 4, 5 and 8 sit at the edges of
    // the first two groups of four, and 1024 ends the last.
    memory.Remember(TickKey(NumberedPattern(7)), TicksOf({1, 4, 5, 8, 33, 1023, 1024}));
    memory.Remember(TickKey(NumberedPattern(8)), TicksOf({512}));
    const std::string text = memory.ToText();
    const TickMemory back = TickMemory::FromText(text);
    EXPECT_EQ(back.ToText(), text);
    EXPECT_EQ(back.Recall(TickKey(NumberedPattern(7))), TicksOf({1, 4, 5, 8, 33, 1023, 1024}));

    const std::string header = text.substr(0, text.find('\n') + 1);
    // The first entry line without its line end: 1024 characters of key, a space, then the ticks
    // from position 1025.
    const std::string good = text.substr(header.size(), text.find('\n', header.size()) - header.size());
    const std::string key = good.substr(0, 1024);
    const std::string ticks = good.substr(1025);
    struct Case {
        const char* what;
        std::string text;
        bool kept;
    };
    // Each bad case spoils one thing. The one with the G keeps the full 256 characters, so a check
    // of the length alone would let it through.
    const Case cases[] = {
        {"a good line", header + good + "\n", true},
        {"Windows line ends", header.substr(0, header.size() - 1) + "\r\n" + good + "\r\n", true},
        {"no last line end", header + good, true},
        {"another kind of file", "something else\n" + good + "\n", false},
        {"no header", good + "\n", false},
        {"ticks cut short", header + key + " " + ticks.substr(1) + "\n", false},
        {"a pattern cut short", header + key.substr(1) + " " + ticks + "\n", false},
        {"not hexadecimal", header + key + " " + ticks.substr(0, 255) + "G\n", false},
        {"no ticks at all", header + key + " " + std::string(256, '0') + "\n", false},
        {"no space", header + key + ticks + "\n", false},
    };
    for (const Case& c : cases) {
        const TickMemory read = TickMemory::FromText(c.text);
        EXPECT_EQ(read.Size(), c.kept ? 1u : 0u) << c.what;
        if (c.kept) {
            // Compared with the first reading rather than a fixed set, so it does not matter which
            // of the two patterns came first in the text.
            EXPECT_EQ(read.Recall(key), back.Recall(key)) << c.what;
        }
    }
    const TickMemory mixed = TickMemory::FromText(header + "rubbish\n" + good + "\n");
    EXPECT_EQ(mixed.Size(), 1u) << "a damaged line costs only itself";
}

TEST(TickMemory, TheFileIsWrittenIntoItsFolderAndReadBackByTheNextRun) {
    collection_test::TempFolder folder;
    // The folders in this path are not made by the test; Save has to create them.
    const std::string path = folder.File("config/Tessellon/copy-along-ticks");
    {
        TickMemoryFile file(path); // no file yet: an empty memory
        EXPECT_EQ(file.Memory().Size(), 0u);
        file.Memory().Remember(TickKey(NumberedPattern(4)), TicksOf({9, 10}));
        // An empty result means the save succeeded.
        EXPECT_EQ(file.Save(), std::nullopt);
    }
    TickMemoryFile next(path);
    EXPECT_EQ(next.Memory().Recall(TickKey(NumberedPattern(4))), TicksOf({9, 10}));

    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next line reads it. Unreadable content gives an empty memory, just like a missing file.
    std::ofstream(path, std::ios::trunc) << "not ticks";
    EXPECT_EQ(TickMemoryFile(path).Memory().Size(), 0u);
}

} // namespace
