// tessellon-cli as a shell user and a script take it: "--", "--option=value", "-" for standard
// input and output, COMMAND --help, -V, two-line usage errors, complaints that name the file in
// plain words, a full disk reported, names decoded strictly, and writers of one ACS file taking turns.

#include "../convert/PictureFixtures.h"
#include "CliProcess.h"
#include "cli/CliCommands.h"
#include "convert/PictureFormats.h"

#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const std::string kOnes(1024, '1');
const std::string kDog = std::string(TESSELLON_SOURCE_DIR) + "/resources/sample-dog.png";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

CliStreams Reading(const std::string& input) {
    return {input, ""};
}

std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

std::string Shown(const CliArgs& args) {
    std::string shown;
    for (const std::string& arg : args) {
        shown += (arg.size() > 40 ? "[" + std::to_string(arg.size()) + " chars]" : arg) + " ";
    }
    return shown;
}

// Every line on stderr starts with the program's name, but the hint that follows a usage error.
void ExpectOnlyOwnLinesOnStderr(const CliRun& run, const std::string& shown) {
    for (const std::string& line : Lines(run.err)) {
        if (!line.starts_with("Try 'tessellon-cli help")) {
            EXPECT_EQ(line.rfind("tessellon-cli: ", 0), 0u) << shown << ": " << line;
        }
    }
}

class CliConventions : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // As a batch job runs: Qt then makes a runtime folder itself, and says so, in its words.
        unsetenv("XDG_RUNTIME_DIR");
        acs = Path("two.acs");
        ASSERT_EQ(RunCliProgram({"acs", "add", acs, "--name", "first", "--palette", "3", "--pattern", kOnes})
                      .status,
                  0);
        ASSERT_EQ(RunCliProgram({"acs", "add", acs, "--name", "second", "--palette", "4", "--pattern", kOnes})
                      .status,
                  0);
    }
    std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }

    QTemporaryDir dir;
    std::string acs;
};

TEST_F(CliConventions, EachInvocationGivesItsStatusAndFirstLine) {
    struct Case {
        CliArgs args;
        int status;
        std::string firstLine; // of stdout when the status is 0, else of stderr
        std::string input = "/dev/null";
    };
    const std::string missing = Path("nothere.jpg");
    const std::string version = std::string("tessellon-cli ") + TESSELLON_VERSION;
    const std::vector<Case> cases = {
        // Versions and help, of the program and of one command.
        {{"-V"}, 0, version},
        {{"--version"}, 0, version},
        {{"convert", "--help"}, 0, "Usage:"},
        {{"convert", "x.jpg", "--fit", "wide", "-h"}, 0, "Usage:"},
        {{"acs", "add", "--help"}, 0, "Usage:"},
        {{"help", "acs add"}, 0, "Usage:"},
        {{"help", "acs", "list"}, 0, "Usage:"},
        {{"help", "mosaic"}, 2, "tessellon-cli: help: no command 'mosaic'"},
        {{}, 2, "tessellon-cli: no COMMAND given"},
        // Usage errors: the fault in a line, then the hint.
        {{"convert", kDog, "--fit", "wide"},
         2,
         "tessellon-cli: convert: --fit takes center or stretch, not 'wide'"},
        {{"convert", kDog, "--fit=wide"},
         2,
         "tessellon-cli: convert: --fit takes center or stretch, not 'wide'"},
        {{"convert", kDog, "--colors"}, 2, "tessellon-cli: convert: --colors needs a value"},
        {{"convert", "-dash.jpg"}, 2, "tessellon-cli: convert: unknown option '-dash.jpg'"},
        {{"acs", "add", acs, "--name", "x", "--palette", "17", "--pattern", kOnes},
         2,
         "tessellon-cli: acs add: --palette takes a number from 1 to 16, not '17'"},
        {{"acs", "add", "-", "--name", "x", "--palette", "1", "--pattern", kOnes},
         2,
         "tessellon-cli: acs add: add writes FILE, which cannot be standard input"},
        {{"link", "--palette=7", "--name", "n"},
         2,
         "tessellon-cli: link: --palette and --pattern go together"},
        {{"sheet", "--palette", "1", "--pattern", kOnes, "-o", "-"},
         2,
         "tessellon-cli: sheet: -o - needs --format pdf or --format png"},
        // "--option=value" is "--option value"; "--" ends the options.
        {{"convert", kDog, "--fit=stretch", "--colors=orvanes"}, 0, "{"},
        {{"convert", "--fit", "stretch", "--", kDog}, 0, "{"},
        {{"convert", "--", missing}, 1, "tessellon-cli: " + missing + ": No such file or directory"},
        {{"acs", "list", "--", acs}, 0, "["},
        {{"link", "--acs=" + acs, "--index=1", "--name=n", "--"},
         0,
         "http://" TESSELLON_COMMUNITY_HOST "/pattern_add.asp?PatternID=0&PaletteNumber=4&PatternName=n&"
         "PatternBitmap=" +
             kOnes},
        // "-" reads standard input; -o - writes standard output.
        {{"convert", "-"}, 0, "{", kDog},
        {{"convert", "-"}, 1, "tessellon-cli: -: the file is empty"},
        {{"acs", "list", "-"}, 0, "[", acs},
        {{"acs", "list", "-"}, 1, "tessellon-cli: -: Not a valid ACS file.", kDog},
        {{"link", "--acs", "-", "--index", "2", "--name", "n"},
         1,
         "tessellon-cli: -: --index 2 is past the last record: the file holds 2 records, numbered from 0",
         acs},
        {{"export", "--acs", "-", "--index", "0", "-o", "-"}, 0, "\x89PNG\r", acs},
        {{"export", "--from", "-", "--palette", "2", "-o", "-", "--scale", "1"}, 0, "\x89PNG\r", kDog},
        {{"sheet", "--palette", "1", "--pattern", kOnes, "-o", "-", "--format", "pdf"}, 0, "%PDF-1.4"},
        // Complaints name the file and say what is wrong in plain words.
        {{"convert", missing}, 1, "tessellon-cli: " + missing + ": No such file or directory"},
        {{"acs", "list", missing}, 1, "tessellon-cli: " + missing + ": No such file or directory"},
        {{"sheet", "--palette", "1", "--pattern", kOnes, "-o", Path("no/folder.pdf")},
         1,
         "tessellon-cli: " + Path("no/folder.pdf") + ": cannot write it: No such file or directory"},
    };
    for (const Case& c : cases) {
        const std::string shown = Shown(c.args) + "< " + c.input;
        const CliRun run = RunCliProgram(c.args, Reading(c.input));
        EXPECT_EQ(run.status, c.status) << shown << "\n" << run.err;
        EXPECT_EQ(FirstLine(c.status == 0 ? run.out : run.err), c.firstLine) << shown;
        ExpectOnlyOwnLinesOnStderr(run, shown);
        if (c.status == 0) {
            EXPECT_EQ(run.err, "") << shown;
        } else {
            EXPECT_EQ(run.out, "") << shown;
        }
        if (c.status == 2) {
            const std::vector<std::string> lines = Lines(run.err);
            ASSERT_EQ(lines.size(), 2u) << shown << "\n" << run.err;
            EXPECT_EQ(lines[1].rfind("Try 'tessellon-cli help", 0), 0u) << shown;
        }
    }
}

TEST_F(CliConventions, TheLongAndShortFormsAndStandardInputGiveTheSameResult) {
    const std::string plain =
        RunCliProgram({"convert", kDog, "--fit", "stretch", "--seed", "5", "--method", "speckly"}).out;
    ASSERT_NE(plain, "");
    EXPECT_EQ(RunCliProgram({"convert", "--fit=stretch", "--seed=5", "--method=speckly", kDog}).out, plain);
    EXPECT_EQ(RunCliProgram({"convert", "--fit", "stretch", "--seed", "5", "--method", "speckly", "-"},
                            Reading(kDog))
                  .out,
              plain);

    const CliRun fromFile = RunCliProgram({"acs", "list", acs});
    EXPECT_EQ(RunCliProgram({"acs", "list", "-"}, Reading(acs)).out, fromFile.out);

    const std::string png = Path("dog.png");
    ASSERT_EQ(RunCliProgram({"export", "--from", kDog, "--palette", "2", "-o", png}).status, 0);
    EXPECT_EQ(RunCliProgram({"export", "--from", "-", "--palette", "2", "-o", "-"}, Reading(kDog)).out,
              SlurpFile(png));

    // A command's help is its lines of the usage, however it is asked for.
    const std::string addHelp = RunCliProgram({"help", "acs add"}).out;
    EXPECT_EQ(RunCliProgram({"acs", "add", "--help"}).out, addHelp);
    EXPECT_EQ(RunCliProgram({"help", "acs", "add"}).out, addHelp);
    EXPECT_NE(addHelp.find("tessellon-cli acs add FILE"), std::string::npos);
    EXPECT_EQ(addHelp.find("acs list"), std::string::npos);
    EXPECT_EQ(RunCliProgram({"convert", "--help"}).out, std::string("Usage:\n") + kConvertUsage);
}

TEST_F(CliConventions, AFileNameStartingWithADashIsReadAfterTheEndOfOptions) {
    const fs::path before = fs::current_path();
    fs::current_path(dir.path().toStdString());
    fs::copy_file(kDog, "-dash.png");
    const CliRun dashed = RunCliProgram({"convert", "--", "-dash.png"});
    const CliRun plain = RunCliProgram({"convert", kDog});
    fs::current_path(before);
    EXPECT_EQ(dashed.status, 0) << dashed.err;
    EXPECT_EQ(dashed.out, plain.out);
}

// Every picture format, cut short, is called so; and so is a file too short to show its format.
TEST_F(CliConventions, AFileCutShortInAnyFormatIsCalledSo) {
    const QImage picture = fixtures::Photo(64, 48);
    struct Format {
        const char* name;
        const char* writer;
    };
    for (const Format& f : {Format{"x.png", "PNG"}, Format{"x.jpg", "JPEG"}, Format{"x.bmp", "BMP"},
                            Format{"x.ico", "ICO"}, Format{"x.tif", "TIFF"}, Format{"x.webp", "WEBP"}}) {
        const QString whole = fixtures::Write(dir, QString("whole-") + f.name, picture, f.writer);
        ASSERT_FALSE(whole.isEmpty()) << f.name;
        const QString cut = fixtures::WriteCutShort(dir, f.name, whole, 0.6);
        const CliRun run = RunCliProgram({"convert", cut.toStdString()});
        EXPECT_EQ(run.status, 1) << f.name;
        EXPECT_EQ(run.err,
                  "tessellon-cli: " + cut.toStdString() + ": the file ends before the picture does\n")
            << f.name;
    }
    const QString twoBytes = fixtures::WriteBytes(dir, "two.jpg", QByteArray("\xFF\xD8", 2));
    EXPECT_EQ(RunCliProgram({"convert", twoBytes.toStdString()}).err,
              "tessellon-cli: " + twoBytes.toStdString() + ": the file ends before the picture does\n");
}

// A GIF's frames are drawn on its logical screen: one over the limit is refused by its size, even
// when its first frame is a single pixel.
TEST_F(CliConventions, AGifWhoseScreenIsOverTheLimitGetsTheSizeSentence) {
    const QByteArray gif("GIF89a"
                         "\x20\x4E\x20\x4E\x80\x00\x00" // a 20000 x 20000 screen, two colours
                         "\x00\x00\x00\xFF\xFF\xFF"     // the colours
                         "\x2C\0\0\0\0\x01\0\x01\0\x00" // a 1 x 1 image at 0, 0
                         "\x02\x02\x44\x01\x00\x3B",
                         35);
    const QString path = fixtures::WriteBytes(dir, "screen.gif", gif);
    const CliRun run = RunCliProgram({"convert", path.toStdString()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tessellon-cli: " + path.toStdString() + ": " + *SizeRefusal(20000, 20000) + "\n");
}

// What a command prints is only done once it is out: a full disk is a failure, said as such.
TEST_F(CliConventions, EveryCommandThatWritesFailsWhenItsOutputCannotBeWritten) {
    const std::vector<CliArgs> writers = {
        {"convert", kDog},
        {"acs", "list", acs},
        {"link", "--palette", "7", "--name", "n", "--pattern", kOnes},
        {"link", "--acs", acs, "--index", "0", "--name", "n"},
        {"export", "--palette", "1", "--pattern", kOnes, "-o", "-"},
        {"sheet", "--palette", "1", "--pattern", kOnes, "-o", "-", "--format", "png"},
        {"sheet", "--palette", "1", "--pattern", kOnes, "-o", "-", "--format", "pdf"},
        {"help"},
        {"help", "convert"},
        {"acs", "add", "--help"},
        {"-V"},
    };
    for (const CliArgs& args : writers) {
        const CliRun run = RunCliProgram(args, {"/dev/null", "/dev/full"});
        EXPECT_EQ(run.status, 1) << Shown(args);
        EXPECT_EQ(run.err, "tessellon-cli: the output could not be written: No space left on device\n")
            << Shown(args);
    }
}

TEST_F(CliConventions, ANameThatIsNotValidUtf8KeepsAQuestionMarkForEachFaultySequence) {
    struct Case {
        std::string name;
        std::string stored; // the 16 characters the list shows
        std::string sent;   // the name in the link
    };
    const Case cases[] = {
        {"\xC0\x80x", "?x              ", "%3Fx"},     // NUL in two bytes
        {"\xE0\x80\x8A", "?               ", "%3F"},   // newline in three bytes
        {"a\xED\xA0\x80", "a?              ", "a%3F"}, // a surrogate half
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9             ", "%E9t%E9"},
    };
    for (const Case& c : cases) {
        const std::string file = Path("names.acs");
        fs::remove(file);
        ASSERT_EQ(RunCliProgram({"acs", "add", file, "--name", c.name, "--palette", "1", "--pattern", kOnes})
                      .status,
                  0);
        const std::string list = RunCliProgram({"acs", "list", file}).out;
        EXPECT_NE(list.find("{\"name\": \"" + c.stored + "\""), std::string::npos) << c.stored << list;
        const std::string link =
            RunCliProgram({"link", "--palette", "1", "--name", c.name, "--pattern", kOnes}).out;
        EXPECT_NE(link.find("&PatternName=" + c.sent + "&"), std::string::npos) << c.sent << link;
    }
}

// Ten runs started together on one file all keep their records: each waits for the one before. A
// large file makes each run's read and write long enough for runs to overlap.
TEST_F(CliConventions, AppendsStartedTogetherAllKeepTheirRecords) {
    constexpr std::size_t kLarge = 20000;
    for (const std::size_t before : {std::size_t{0}, kLarge}) {
        const std::string file = Path("together.acs");
        fs::remove(file);
        if (before > 0) {
            std::vector<char> records(before * 530, 0x11);
            for (std::size_t r = 0; r < before; ++r) {
                std::fill_n(records.begin() + static_cast<std::ptrdiff_t>(r * 530), 16, ' ');
                records[r * 530 + 16] = 1;
                records[r * 530 + 17] = 0;
            }
            std::ofstream(file, std::ios::binary)
                .write(records.data(), static_cast<std::streamsize>(records.size()));
        }
        std::string script;
        for (int n = 0; n < 10; ++n) {
            script += ShellQuoted(TESSELLON_CLI_PATH) + " acs add " + ShellQuoted(file) + " --name run" +
                      std::to_string(n) + " --palette 2 --pattern " + kOnes + " & ";
        }
        script += "wait";
        ASSERT_EQ(std::system(script.c_str()), 0);
        EXPECT_EQ(fs::file_size(file), (before + 10) * 530u) << before;
        const std::string list = RunCliProgram({"acs", "list", file}).out;
        for (int n = 0; n < 10; ++n) {
            EXPECT_NE(list.find("\"run" + std::to_string(n) + " "), std::string::npos)
                << n << " after " << before;
        }
        EXPECT_FALSE(fs::exists(Path(".together.acs.lock")));
    }
}

} // namespace
