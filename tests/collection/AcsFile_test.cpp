/*
 * Checks the reading and writing of ACS files, first in memory with AcsRecordCount, ParseAcs and
 * SerializeAcs, then on disk with ReadAcsFile and WriteAcsFile. A file is a bare run of 530-byte
 * records: a 16-byte name, a little-endian 16-bit palette from 1 to 16, and 512 bytes with two
 * cells each, colours 1 to 15. Reading yields all counted records or none, with a fault that says
 * why. WriteAcsFile returns nullopt on success and otherwise the reason, and a failed save must
 * leave the old file as it was.
 */
#include "collection/AcsFile.h"

#include "CollectionTestData.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using namespace collection_test;

// Palettes cycle through 1 to 16 and colours through 1 to 15, so neighbours differ and every value
// is valid. Record 0 has palette 1 and colour 1; record 16 has palette 1 again but colour 2.
std::vector<std::uint8_t> ValidFile(std::size_t records) {
    std::vector<PatternRecord> list;
    for (std::size_t i = 0; i < records; ++i) {
        list.push_back(MakeRecord("rec " + std::to_string(i), static_cast<std::int16_t>(i % 16 + 1),
                                  static_cast<int>(i % 15 + 1)));
    }
    return SerializeAcs(list);
}

// The count is the length divided by 530 and rounded. A length exactly halfway goes to the count
// whose last zero-based index is even: 265 gives 1 (index 0), 795 gives 1, 1325 gives 3 (index 2),
// 1855 gives 3 and 2385 gives 5. One byte more or less than halfway rounds the ordinary way, so
// 1324 gives 2 and 796 gives 2.
TEST(AcsFile, CountsRecordsByRoundingHalvesToEven) {
    struct Case {
        std::uint64_t length;
        std::optional<std::size_t> count;
    };
    // The largest count is 32768. 264 bytes more still round down to it; 265 more would make
    // 32769, so there is no count.
    const std::uint64_t full = 530ull * 32768;
    const Case cases[] = {
        {0, std::nullopt},
        {264, std::nullopt},
        {265, 1},
        {529, 1},
        {530, 1},
        {600, 1},
        {794, 1},
        {795, 1}, // 1.5 records: even is 1
        {796, 2},
        {830, 2},
        {1060, 2},
        {1325, 3}, // 2.5 records: even is 3
        {1324, 2},
        {1590, 3},
        {1855, 3},
        {2385, 5},
        {full, 32768},
        {full + 264, 32768},
        {full + 265, std::nullopt},
        {full + 530, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AcsRecordCount(c.length), c.count) << "for " << c.length << " bytes";
    }
}

// BadLength means that the length gives no count, CutShort that the count needs more bytes than
// there are. 830 bytes round to 2 records, which need 1060, so the file is cut short; 795 round to
// 1, and the 265 bytes after it are ignored.
TEST(AcsFile, ReadsOrRejectsByLength) {
    struct Case {
        std::size_t length;
        AcsFault fault;
        std::size_t records;
    };
    const Case cases[] = {
        {0, AcsFault::BadLength, 0},   {100, AcsFault::BadLength, 0}, {264, AcsFault::BadLength, 0},
        {265, AcsFault::CutShort, 0},  {529, AcsFault::CutShort, 0},  {530, AcsFault::None, 1},
        {600, AcsFault::None, 1},      {795, AcsFault::None, 1},      {830, AcsFault::CutShort, 0},
        {1325, AcsFault::CutShort, 0}, {1590, AcsFault::None, 3},     {1855, AcsFault::None, 3},
    };
    // Four records are 2120 bytes, more than the longest case of 1855, so each input is the start
    // of valid data and only its length can be at fault.
    const std::vector<std::uint8_t> records = ValidFile(4);
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes(records.begin(),
                                        records.begin() +
                                            static_cast<std::ptrdiff_t>(std::min(c.length, records.size())));
        bytes.resize(c.length, 0x11); // a fragment past the records
        const AcsReadResult result = ParseAcs(bytes);
        EXPECT_EQ(result.fault, c.fault) << "for " << c.length << " bytes";
        EXPECT_EQ(result.records.size(), c.records) << "for " << c.length << " bytes";
    }
}

TEST(AcsFile, RejectsTheWholeFileForOneBadRecord) {
    struct Case {
        const char* what;
        std::size_t offset; // within the second of three records
        std::uint8_t value;
        AcsFault fault;
    };
    // A zero in either half of a cell byte is refused, since colours start at 1: 0x10 has it in
    // the low half, 0x01 in the high half. Offsets 18 and 529 are the first and last cell bytes of
    // a record.
    const Case cases[] = {
        {"palette 17", 16, 17, AcsFault::BadPalette},
        {"palette 0", 16, 0, AcsFault::BadPalette},
        {"palette -1", 16, 0xFF, AcsFault::BadPalette},  // with 0xFF at 17 below
        {"palette 256", 17, 0x01, AcsFault::BadPalette}, // little-endian: 0x0101 is 257
        {"first byte 0x10", 18, 0x10, AcsFault::BadBitmap},
        {"middle byte 0x01", 18 + 300, 0x01, AcsFault::BadBitmap},
        {"last byte 0x00", 529, 0x00, AcsFault::BadBitmap},
        {"last byte 0xF0", 529, 0xF0, AcsFault::BadBitmap},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = ValidFile(3);
        // Skips the first record. The second has palette 2, stored as 02 00, so 0x01 at offset 17
        // turns it into 0x0102, which is 258.
        bytes[530 + c.offset] = c.value;
        if (std::string(c.what) == "palette -1") {
            bytes[530 + 17] = 0xFF;
        }
        const AcsReadResult result = ParseAcs(bytes);
        EXPECT_EQ(result.fault, c.fault) << c.what;
        // faultRecord counts from zero, so 1 is the second record. The first one is valid and
        // still not returned.
        EXPECT_EQ(result.faultRecord, 1u) << c.what;
        EXPECT_TRUE(result.records.empty()) << c.what;
    }
}

TEST(AcsFile, ReadsEveryValidPaletteAndTheNameAsStored) {
    std::vector<PatternRecord> records;
    for (int p = 1; p <= 16; ++p) {
        records.push_back(MakeRecord(" same name", static_cast<std::int16_t>(p), p % 15 + 1));
    }
    // The UTF-8 pair C3 A9 is stored as the single byte E9, the fourth of the name, hence offset 3
    // in record 3 below.
    records[3].Name = StoreName("Caf\xC3\xA9");
    const std::vector<std::uint8_t> bytes = SerializeAcs(records);
    ASSERT_EQ(bytes.size(), 16u * 530);
    EXPECT_EQ(bytes[3 * 530 + 3], 0xE9);
    EXPECT_EQ(bytes[5 * 530 + 16], 6); // palette, little-endian
    EXPECT_EQ(bytes[5 * 530 + 17], 0);
    // Record 5 was made with p = 6, so its colour is 6 % 15 + 1 = 7, and both halves of the first
    // cell byte hold it: 0x77.
    EXPECT_EQ(bytes[5 * 530 + 18], 16 * 7 + 7);
    const AcsReadResult result = ParseAcs(bytes);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.records, records);
}

TEST(AcsFile, WritesAndReadsAFileInOrder) {
    TempFolder folder;
    const std::string path = folder.File("three.acs");
    // The double space and the accented letter must come back unchanged, as must the highest
    // palette and colour.
    const std::vector<PatternRecord> records = {MakeRecord("A", 1, 1), MakeRecord("B  b", 5, 9),
                                                MakeRecord("C\xC3\xA9", 16, 15)};
    ASSERT_EQ(WriteAcsFile(path, records), std::nullopt);
    EXPECT_EQ(ReadBytes(path), SerializeAcs(records));
    EXPECT_EQ(ReadBytes(path).size(), 1590u);
    const AcsReadResult result = ReadAcsFile(path);
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(result.opened);
    EXPECT_EQ(result.records, records);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"three.acs"}); // no temporary file left
}

TEST(AcsFile, ReplacesALongerFileAndLeavesAnEmptyOneForNoRecords) {
    TempFolder folder;
    const std::string path = folder.File("c.acs");
    // 2650 bytes before, 1060 after: nothing of the longer file may remain behind the new records.
    WriteBytes(path, ValidFile(5));
    const std::vector<PatternRecord> two = {MakeRecord("x", 2, 2), MakeRecord("y", 3, 3)};
    ASSERT_EQ(WriteAcsFile(path, two), std::nullopt);
    EXPECT_EQ(ReadBytes(path).size(), 1060u);
    EXPECT_EQ(ReadAcsFile(path).records, two);

    // Saving no records succeeds and leaves 0 bytes, but such a file cannot be read back, because
    // a length of 0 gives no count.
    ASSERT_EQ(WriteAcsFile(path, {}), std::nullopt);
    EXPECT_TRUE(ReadBytes(path).empty());
    EXPECT_EQ(ReadAcsFile(path).fault, AcsFault::BadLength);
}

TEST(AcsFile, ReadingWhatCannotBeOpenedFails) {
    TempFolder folder;
    const AcsReadResult missing = ReadAcsFile(folder.File("missing.acs"));
    EXPECT_EQ(missing.fault, AcsFault::CannotOpen);
    EXPECT_FALSE(missing.opened);
    EXPECT_FALSE(ReadAcsFile(folder.Path().string()).ok()); // a folder
}

// A pipe is never opened for reading (that would wait for a writer); what cannot be read says why.
TEST(AcsFile, ReadsOnlyRegularFilesAndSaysWhyOthersFail) {
    TempFolder folder;
    WriteBytes(folder.File("short.acs"), std::vector<std::uint8_t>(100, 0x11));
    WriteBytes(folder.File("good.acs"), ValidFile(1));
    ASSERT_EQ(mkfifo(folder.File("pipe.acs").c_str(), 0600), 0);
    struct Case {
        std::string path;
        AcsFault fault;
        std::string text;
    };
    // Only CannotOpen passes on the system's reason; the other faults here share one fixed text.
    // The last path uses a regular file as if it were a folder, which the system reports as "Not a
    // directory".
    const std::vector<Case> cases = {
        {folder.File("pipe.acs"), AcsFault::NotRegular, "Not a valid ACS file."},
        {folder.Path().string(), AcsFault::NotRegular, "Not a valid ACS file."},
        {folder.File("short.acs"), AcsFault::BadLength, "Not a valid ACS file."},
        {folder.File("missing.acs"), AcsFault::CannotOpen, "No such file or directory"},
        {folder.File("good.acs/inside.acs"), AcsFault::CannotOpen, "Not a directory"},
    };
    for (const Case& c : cases) {
        const AcsReadResult result = ReadAcsFile(c.path);
        EXPECT_EQ(result.fault, c.fault) << c.path;
        EXPECT_EQ(AcsReadFailureText(result), c.text) << c.path;
        // opened may be true only for the short file. The pipe and the folder must be refused
        // before they are opened.
        EXPECT_FALSE(result.opened && c.fault != AcsFault::BadLength) << c.path;
    }
}

TEST(AcsFile, ReadsOnlyTheRecordsCountedFromAFile) {
    TempFolder folder;
    const std::string path = folder.File("fragment.acs");
    std::vector<std::uint8_t> bytes = ValidFile(1);
    bytes.resize(795, 0x00); // an invalid half record is ignored
    WriteBytes(path, bytes);
    const AcsReadResult result = ReadAcsFile(path);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.records.size(), 1u);
    // 830 bytes now count as 2 records. The second one's palette bytes are still zero from the
    // resize above, so CutShort shows that the length is judged before the contents.
    bytes.resize(830, 0x11);
    WriteBytes(path, bytes);
    EXPECT_EQ(ReadAcsFile(path).fault, AcsFault::CutShort);
}

TEST(AcsFile, AFailedSaveNamesTheReasonAndKeepsTheOldFile) {
    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "folder.acs");
    const std::vector<PatternRecord> records = {MakeRecord("A", 1)};

    const auto intoFolder = WriteAcsFile(folder.File("folder.acs"), records);
    ASSERT_TRUE(intoFolder.has_value());
    EXPECT_NE(intoFolder->find("directory"), std::string::npos) << *intoFolder;
    const auto missingFolder = WriteAcsFile(folder.File("no/such.acs"), records);
    ASSERT_TRUE(missingFolder.has_value());
    EXPECT_NE(missingFolder->find("No such file"), std::string::npos) << *missingFolder;
    EXPECT_EQ(AcsSaveFailureMessage("/x/c.acs", "Is a directory"),
              "Could not save \"/x/c.acs\": Is a directory.");

    // A write that stops part way (here at a file size limit) leaves the old file whole.
    const std::string path = folder.File("old.acs");
    const std::vector<std::uint8_t> old = ValidFile(3);
    WriteBytes(path, old);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Only the soft limit is lowered. The hard limit stays, so the process can raise the soft one
    // again afterwards.
    rlimit small = saved;
    small.rlim_cur = 1000;
    // By default SIGXFSZ ends the process when a write passes the limit. Once ignored, the write
    // fails with an error that WriteAcsFile can report, so this has to come before the limit is
    // set.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // Five records are 2650 bytes, well over the limit of 1000, so the write starts and cannot
    // finish.
    const auto cutShort = WriteAcsFile(path, std::vector<PatternRecord>(5, MakeRecord("new", 4)));
    // Restored before the next assertion, which could return from the test, because the limit
    // holds for the whole process and would hit later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    ASSERT_TRUE(cutShort.has_value());
    EXPECT_EQ(ReadBytes(path), old);
    std::vector<std::string> entries = folder.Entries();
    // The order of a folder's entries is not fixed, so they are sorted before the comparison.
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"folder.acs", "old.acs"})); // the temporary is gone
}

TEST(AcsFile, ASaveKeepsTheFilesPermissionsAndALinkToIt) {
    TempFolder folder;
    const std::string path = folder.File("real.acs");
    WriteBytes(path, ValidFile(2));
    namespace fs = std::filesystem;
    // Mode 0640 differs from the usual 0644 of a new file and the 0600 of a private temporary one,
    // so a save that forgot to carry the mode over would show.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(path, folder.File("link.acs"));
    const std::vector<PatternRecord> one = {MakeRecord("one", 7, 7)};
    ASSERT_EQ(WriteAcsFile(folder.File("link.acs"), one), std::nullopt);
    // Saving through the link must change the file it points to. A save that put a new file at the
    // link's own path would replace the link and leave real.acs with its two old records.
    EXPECT_TRUE(fs::is_symlink(folder.File("link.acs")));
    EXPECT_EQ(ReadAcsFile(path).records, one);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

} // namespace
