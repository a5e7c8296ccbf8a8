/*
 * Tests listing and adding patterns in ACS files from the command line, at two levels. Most tests
 * call the command function in this process with string streams, which is quick and gives the same
 * status, output and error triple as a real run; those that involve other commands or pictures
 * start the built program. Files are made in a temporary folder, either through the collection's
 * own writer or as raw bytes when they must be invalid, and are then read back to see what a
 * command stored or left alone. Exit status 0 means done, 1 a failing file and 2 bad arguments.
 */
#include "../collection/CollectionTestData.h"
#include "CliProcess.h"
#include "cli/AcsCommand.h"
#include "cli/CliCommands.h"
#include "collection/AcsFile.h"
#include "collection/PatternName.h"
#include "collection/PatternPacking.h"
#include "types/PatternText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// Runs the command in this process. The arguments start after the word "acs", which RunCliProgram
// does need, because there the whole program picks the command.
CliRun Acs(const CliArgs& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunAcsCommand(args, out, err);
    return {status, out.str(), err.str()};
}

using Folder = collection_test::TempFolder;

// The fill byte sets two cells at once, one per hex digit: 0x3C gives cells 3 and C throughout.
// Neither digit may be 0 if the file is to be valid, as cells run from 1 to F.
PatternRecord Record(const std::string& name, int palette, std::uint8_t fill) {
    PatternRecord record;
    record.Name = StoreName(name);
    record.Palette = static_cast<std::int16_t>(palette);
    record.Bitmap.fill(fill);
    return record;
}

// ASSERT needs a function returning void, and on failure it leaves only this helper: the calling
// test goes on.
void WriteRecords(const std::string& path, const std::vector<PatternRecord>& records) {
    ASSERT_EQ(WriteAcsFile(path, records), std::nullopt);
}

// A parse error is recorded but does not stop the test. The array is then empty, so callers check
// its size before they index into it.
QJsonArray ParseArray(const std::string& json) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json;
    return document.array();
}

TEST(AcsCommand, ListsEveryRecordInFileOrder) {
    Folder folder;
    std::vector<PatternRecord> records = {Record("temp 3 8 1 4 9", 5, 0x3C),
                                          Record("Caf\xC3\xA9 \"q\"", 16, 0xFF), Record("", 1, 0x11)};
    // A last byte unlike the others shows that the listing reaches the end of the bitmap and keeps
    // its order.
    records[0].Bitmap[511] = 0x12;
    WriteRecords(folder.File("c.acs"), records);
    const CliRun run = Acs({"list", folder.File("c.acs")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty());
    // Builds the expected 1024 digits: one "3C", 510 more from the loop, then "12", which makes
    // 512 bytes of two digits each.
    std::string first = "3C";
    for (int i = 1; i < 511; ++i) {
        first += "3C";
    }
    first += "12";
    // Finding the text at position 0 makes this a prefix test. The raw text is compared because
    // parsing would hide the line layout and the order of the keys.
    EXPECT_EQ(run.out.rfind("[\n  {\"name\": \"temp 3 8 1 4 9  \", \"palette\": 5, \"pattern\": \"3C3C3C", 0),
              0u)
        << run.out.substr(0, 80);
    const QJsonArray array = ParseArray(run.out);
    ASSERT_EQ(array.size(), 3);
    // Names come back padded with spaces to 16 characters. The accented letter counts as one of
    // them, although it takes two bytes in UTF-8.
    const char* names[] = {"temp 3 8 1 4 9  ", "Caf\xC3\xA9 \"q\"        ", "                "};
    const int palettes[] = {5, 16, 1};
    const std::string patterns[] = {first, std::string(1024, 'F'), std::string(1024, '1')};
    for (int i = 0; i < 3; ++i) {
        const QJsonObject record = array[i].toObject();
        EXPECT_EQ(record.keys(), (QStringList{"name", "palette", "pattern"})) << "record " << i;
        EXPECT_EQ(record["name"].toString().toStdString(), names[i]) << "record " << i;
        EXPECT_EQ(record["palette"].toInt(), palettes[i]) << "record " << i;
        EXPECT_EQ(record["pattern"].toString().toStdString(), patterns[i]) << "record " << i;
    }
}

// Every bitmap byte the file can hold, and enough records that the listing is written in pieces.
TEST(AcsCommand, ListsEachBitmapByteAsItsTwoCellsAndStreamsLongListings) {
    std::vector<PatternRecord> records;
    for (int i = 0; i < 300; ++i) {
        PatternRecord record = Record("r" + std::to_string(i), i % 16 + 1, 0x11);
        for (std::size_t b = 0; b < record.Bitmap.size(); ++b) {
            // Both digits stay within 1 to 15, so the byte is valid and at most 255. In record 0
            // the high digit runs through 1 to 15 while the low one steps up every 15 bytes: byte
            // 0 is 0x11, byte 16 is 0x22, and the first 225 bytes hold every valid pair once.
            record.Bitmap[b] = static_cast<std::uint8_t>(16 * ((i + b) % 15 + 1) + (b / 15 + i) % 15 + 1);
        }
        records.push_back(record);
    }
    std::ostringstream streamed;
    WriteAcsListJson(streamed, records);
    const QJsonArray array = ParseArray(streamed.str());
    ASSERT_EQ(array.size(), 300);
    for (int i = 0; i < 300; ++i) {
        const QJsonObject record = array[i].toObject();
        // The expected digits come from unpacking the stored bitmap, so each record is compared
        // with its own content and a piece lost, repeated or swapped while streaming would show.
        ASSERT_EQ(record["pattern"].toString().toStdString(),
                  PatternToHex(UnpackPattern(records[static_cast<std::size_t>(i)].Bitmap)))
            << "record " << i;
        ASSERT_EQ(record["palette"].toInt(), i % 16 + 1) << "record " << i;
    }
}

TEST(AcsCommand, NamesWithControlBytesStayValidJson) {
    PatternRecord record = Record("x", 2, 0x22);
    record.Name[1] = '\0';
    record.Name[2] = '\\';
    record.Name[3] = '\x81'; // undefined in the code page: the C1 control of the same number
    const QJsonArray array = ParseArray(AcsListJson(std::vector<PatternRecord>{record}));
    ASSERT_EQ(array.size(), 1);
    // The length is given because the name holds a zero byte, at which a plain C string would end.
    // It is 17 bytes for 16 characters, as the control character takes two bytes in UTF-8.
    EXPECT_EQ(array[0].toObject()["name"].toString(), QString::fromUtf8("x\0\\\xC2\x81            ", 17));
    // No records still give a complete JSON document, an empty array with its newline.
    EXPECT_EQ(AcsListJson({}), "[]\n");
}

// One fault, one wording, in every command that reads an ACS file: the file named, then the system's
// reason when it cannot be read, or "Not a valid ACS file." when what it holds is not one; a folder
// or a pipe is said to be what it is, as a picture's is.
TEST(AcsCommand, AnInvalidFileExitsOneWithTheMessage) {
    Folder folder;
    std::ofstream(folder.File("empty.acs"));
    // 530 bytes are exactly one record: 16 for the name, 2 for the palette and 512 for the bitmap.
    // The length is therefore right and the cells are valid, which leaves the palette as the
    // reason for refusal.
    std::string badPalette(530, '\x11');
    badPalette[16] = 17;
    std::ofstream(folder.File("palette.acs"), std::ios::binary) << badPalette;
    // 1325 bytes are two and a half records, so the length alone makes this file invalid.
    std::ofstream(folder.File("short.acs"), std::ios::binary) << std::string(1325, '\x11');
    ASSERT_EQ(mkfifo(folder.File("pipe.acs").c_str(), 0600), 0); // must not wait for a writer
    ASSERT_TRUE(std::filesystem::create_directory(folder.File("album.acs")));
    const std::string ones(1024, '1');
    struct Case {
        std::string name;
        std::string reason;
        bool named = true; // "PATH: reason" rather than "PATH reason"
    };
    // The last case goes through a regular file as if it were a folder, which the system reports
    // differently from a name that does not exist.
    const std::vector<Case> cases = {
        {"empty.acs", "Not a valid ACS file."},     {"palette.acs", "Not a valid ACS file."},
        {"short.acs", "Not a valid ACS file."},     {"pipe.acs", "is not a regular file.", false},
        {"album.acs", "is a folder.", false},       {"missing.acs", "No such file or directory"},
        {"short.acs/inner.acs", "Not a directory"},
    };
    for (const Case& c : cases) {
        const std::string path = folder.File(c.name);
        const std::vector<CliArgs> commands = {
            {"acs", "list", path},
            {"acs", "add", path, "--name", "x", "--palette", "1", "--pattern", ones},
            {"link", "--acs", path, "--index", "0", "--name", "x"},
        };
        for (const CliArgs& command : commands) {
            // Of all the reasons only the two from the system contain "directory". The folder case
            // says "folder" and so is still tried with add.
            if (command[1] == "add" && c.reason.find("directory") != std::string::npos) {
                continue; // to add, a file that is not there is a new one (its save says what fails)
            }
            // The built program is run here because link is a command of its own, which the
            // in-process helper cannot reach.
            const CliRun run = RunCliProgram(command);
            EXPECT_EQ(run.status, 1) << c.name << " " << command[0] << " " << command[1];
            EXPECT_EQ(run.err, "tessellon-cli: " + path + (c.named ? ": " : " ") + c.reason + "\n")
                << command[0] << " " << command[1];
            EXPECT_TRUE(run.out.empty()) << c.name;
        }
    }
    // The refused add must not have touched the file.
    EXPECT_EQ(SlurpFile(folder.File("palette.acs")), badPalette);
}

TEST(AcsCommand, AddCreatesThenAppendsTheFile) {
    Folder folder;
    const std::string path = folder.File("new.acs");
    // Lower-case digits are accepted as well. The two changed ones make the first stored byte
    // 0x3C, while the next is 0xFF.
    std::string pattern(1024, 'f');
    pattern[0] = '3';
    pattern[1] = 'C';
    CliRun run = Acs({"add", path, "--name", "twenty characters!!!", "--palette", "7", "--pattern", pattern});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.empty());
    // The options come in another order than in the first call, which must make no difference.
    run = Acs(
        {"add", path, "--pattern", std::string(1024, '1'), "--palette", "16", "--name", "\xC3\xA9t\xC3\xA9"});
    ASSERT_EQ(run.status, 0) << run.err;

    const AcsReadResult file = ReadAcsFile(path);
    ASSERT_TRUE(file.ok());
    ASSERT_EQ(file.records.size(), 2u);
    // Only the first 16 of the 20 characters are kept.
    EXPECT_EQ(NameText(file.records[0].Name), "twenty character");
    EXPECT_EQ(file.records[0].Palette, 7);
    EXPECT_EQ(file.records[0].Bitmap[0], 0x3C);
    EXPECT_EQ(file.records[0].Bitmap[1], 0xFF);
    // Compares the stored bytes themselves: each accented letter is the single byte E9, not its
    // UTF-8 pair, and 13 spaces fill the 3 characters up to 16.
    EXPECT_EQ(std::string(file.records[1].Name.begin(), file.records[1].Name.end()),
              "\xE9t\xE9             ");
    EXPECT_EQ(file.records[1].Palette, 16);
    // Two records of 530 bytes, with nothing before, between or after them.
    EXPECT_EQ(fs::file_size(path), 1060u);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()),
              1); // no temporary
}

TEST(AcsCommand, BadArgumentsExitTwoWithTheUsageAndWriteNothing) {
    Folder folder;
    const std::string path = folder.File("never.acs");
    const std::string ones(1024, '1');
    // Among these are missing and surplus arguments, palettes just outside 1 to 16, a pattern one
    // digit short, and patterns of the right length whose last digit is 0 or G, neither of which
    // is a cell. A pattern and a picture exclude each other, and a colour set is refused beside a
    // pattern.
    const std::vector<CliArgs> cases = {
        {},
        {"remove", path},
        {"list"},
        {"list", path, path},
        {"add"},
        {"add", "--name", "x", "--palette", "1", "--pattern", ones},
        {"add", path, "--palette", "1", "--pattern", ones},
        {"add", path, "--name", "x", "--pattern", ones},
        {"add", path, "--name", "x", "--palette", "1"},
        {"add", path, "--name", "x", "--palette", "0", "--pattern", ones},
        {"add", path, "--name", "x", "--palette", "17", "--pattern", ones},
        {"add", path, "--name", "x", "--palette", "one", "--pattern", ones},
        {"add", path, "--name", "x", "--palette", "1", "--pattern", std::string(1023, '1')},
        {"add", path, "--name", "x", "--palette", "1", "--pattern", std::string(1023, '1') + "0"},
        {"add", path, "--name", "x", "--palette", "1", "--pattern", std::string(1023, '1') + "G"},
        {"add", path, "--name", "x", "--palette", "1", "--pattern", ones, "--from", "dog.png"},
        {"add", path, "--name", "x", "--palette", "1", "--pattern", ones, "--colors", "orvanes"},
        {"add", path, "--name", "x", "--palette", "1", "--from", "dog.png", "--colors", "nope"},
        {"add", path, "--name", "x", "--palette", "1", "--pattern", ones, "--extra"},
        {"add", path, "--name"},
    };
    for (const CliArgs& args : cases) {
        // Labels the case in failure messages; arguments over 20 characters are shortened, or a
        // pattern would print all its 1024 digits.
        std::string what;
        for (const std::string& arg : args) {
            what += arg.size() > 20 ? "[long] " : arg + " ";
        }
        const CliRun run = Acs(args);
        EXPECT_EQ(run.status, 2) << what;
        EXPECT_EQ(run.err.rfind("tessellon-cli: acs", 0), 0u) << what << run.err;
        // Only the start and the end of the hint are fixed, so the help topic may be more specific
        // than "acs".
        EXPECT_TRUE(run.err.ends_with("'.\n") &&
                    run.err.find("\nTry 'tessellon-cli help acs") != std::string::npos)
            << what << run.err;
        // Adding would create this file, so its absence shows that the arguments were refused
        // before anything was written.
        EXPECT_FALSE(fs::exists(path)) << what;
    }
}

TEST(AcsCommand, AddLeavesAnInvalidOrFullFileAlone) {
    Folder folder;
    const std::string ones(1024, '1');
    const std::string invalid = folder.File("invalid.acs");
    // The length of one whole record, but with zero cells and a zero palette, both outside their
    // ranges.
    std::ofstream(invalid, std::ios::binary) << std::string(530, '\0');
    CliRun run = Acs({"add", invalid, "--name", "x", "--palette", "1", "--pattern", ones});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tessellon-cli: " + invalid + ": Not a valid ACS file.\n");
    EXPECT_EQ(SlurpFile(invalid), std::string(530, '\0'));

    const std::string full = folder.File("full.acs");
    // 32768 records are the limit: the file is still readable, but one more is refused and its
    // size stays the same.
    WriteRecords(full, std::vector<PatternRecord>(32768, Record("n", 1, 0x11)));
    run = Acs({"add", full, "--name", "x", "--palette", "1", "--pattern", ones});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tessellon-cli: " + full + ": The collection is full: it holds 32768 patterns.\n");
    EXPECT_EQ(fs::file_size(full), 32768u * 530);

    // A file that does not exist counts as a new collection, so reading is no obstacle here. The
    // folder is missing too, which makes the save fail, and the message is the one for saving.
    run = Acs({"add", folder.File("missing/c.acs"), "--name", "x", "--palette", "1", "--pattern", ones});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tessellon-cli: Could not save \"" + folder.File("missing/c.acs") +
                           "\": No such file or directory.\n");
}

TEST(AcsCommand, AddFromAPictureTakesThePictureOptions) {
    Folder folder;
    const std::string dog = std::string(TESSELLON_SOURCE_DIR) + "/resources/sample-dog.png";
    const std::string path = folder.File("dogs.acs");
    // The same options go to acs add and to convert, so that the stored pattern can be compared
    // with what convert prints for that palette.
    const std::vector<std::string> options = {"--frame", "middle",     "--sampling", "area",
                                              "--match", "perceptual", "--dither",   "diffusion"};
    std::vector<std::string> add = {"acs", "add", path, "--from", dog, "--name", "dog", "--palette", "5"};
    add.insert(add.end(), options.begin(), options.end());
    ASSERT_EQ(RunCliProgram(add).status, 0);
    std::vector<std::string> convert = {"convert", dog};
    convert.insert(convert.end(), options.begin(), options.end());
    const CliRun converted = RunCliProgram(convert);
    ASSERT_EQ(converted.status, 0) << converted.err;
    const QJsonArray patterns =
        QJsonDocument::fromJson(QByteArray::fromStdString(converted.out)).object()["patterns"].toArray();
    const CliRun list = RunCliProgram({"acs", "list", path});
    ASSERT_EQ(list.status, 0) << list.err;
    // The patterns array counts from 0, so palette 5 is entry 4.
    EXPECT_EQ(ParseArray(list.out)[0].toObject()["pattern"].toString(), patterns[4].toString());
    // A conversion without the options has to differ; otherwise the comparison above would also
    // pass if both commands ignored them.
    const CliRun plain = RunCliProgram({"convert", dog});
    EXPECT_NE(QJsonDocument::fromJson(QByteArray::fromStdString(plain.out)).object()["patterns"].toArray()[4],
              patterns[4]);
}

TEST(AcsCommand, AddFromAPictureStoresItsConversionInThePalette) {
    Folder folder;
    const std::string dog = std::string(TESSELLON_SOURCE_DIR) + "/resources/sample-dog.png";
    const std::string path = folder.File("dogs.acs");
    // The first round creates the file and the second appends to it, so the records below come in
    // this order.
    for (const char* palette : {"3", "12"}) {
        const CliRun run = RunCliProgram({"acs", "add", path, "--from", dog, "--name", "dog", "--palette",
                                          palette, "--colors", "orvanes", "--method", "closest"});
        ASSERT_EQ(run.status, 0) << run.err;
    }
    // No method is named here, although add was given "closest": the comparison also relies on
    // that being what convert does by default.
    const CliRun convert = RunCliProgram({"convert", dog, "--colors", "orvanes"});
    ASSERT_EQ(convert.status, 0) << convert.err;
    const QJsonArray patterns =
        QJsonDocument::fromJson(QByteArray::fromStdString(convert.out)).object()["patterns"].toArray();
    ASSERT_EQ(patterns.size(), 16);

    const CliRun list = RunCliProgram({"acs", "list", path});
    ASSERT_EQ(list.status, 0) << list.err;
    const QJsonArray records = ParseArray(list.out);
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].toObject()["palette"].toInt(), 3);
    EXPECT_EQ(records[0].toObject()["pattern"].toString(), patterns[2].toString());
    EXPECT_EQ(records[1].toObject()["palette"].toInt(), 12);
    EXPECT_EQ(records[1].toObject()["pattern"].toString(), patterns[11].toString());
    // If the two patterns were equal, the checks above could not tell whether add had picked the
    // right palette's conversion.
    EXPECT_NE(patterns[2].toString(), patterns[11].toString());

    const CliRun missing = RunCliProgram(
        {"acs", "add", path, "--from", folder.File("none.png"), "--name", "x", "--palette", "1"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "tessellon-cli: " + folder.File("none.png") + ": No such file or directory\n");
    // Still two records of 530 bytes: a picture that cannot be read adds nothing to the
    // collection.
    EXPECT_EQ(fs::file_size(path), 1060u);
}

} // namespace
