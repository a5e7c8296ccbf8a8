/*
 * Calls the link command inside the test process with an argument list and two string streams,
 * then checks its status and both outputs. Small builders make the input: 1024-digit patterns, and
 * 530-byte records that go into a temporary file, removed when its guard leaves scope. The tests
 * keep three statuses apart: 0 with a link, 1 when the file cannot supply the record, 2 when the
 * arguments themselves are wrong. The last test starts the built program through a shell, to cover
 * what a direct call cannot: the bytes of a real command line and the process's exit code.
 */
#include "cli/CliCommands.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct LinkRun {
    int status = 0;
    std::string out;
    std::string err;
};

LinkRun Link(const CliArgs& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunLinkCommand(args, out, err);
    return {status, out.str(), err.str()};
}

// The default is a whole pattern, one hexadecimal digit for each of its 1024 cells. Other counts
// make patterns of a wrong length, or leave room for digits added by hand: 'A' + 1022 times 'F' +
// '2' is 1024 again.
std::string Digits(char digit, std::size_t count = 1024) {
    return std::string(count, digit);
}

std::string Host() {
    return std::string("http://") + TESSELLON_COMMUNITY_HOST;
}

// A 530-byte record as the file holds it: name, palette little-endian, cells two to a byte.
std::string Record(const std::string& name, int palette, const std::string& cells) {
    std::string bytes = name;
    // Pads a short name with spaces and cuts a long one, so the palette starts at byte 16 whatever
    // the name: 16 + 2 + 512 bytes make the 530.
    bytes.resize(16, ' ');
    bytes += static_cast<char>(palette & 0xFF);
    bytes += static_cast<char>((palette >> 8) & 0xFF);
    for (std::size_t i = 0; i < 1024; i += 2) {
        // The left cell takes the high half of the byte: "AF" gives 10 * 16 + 15 = 175, or 0xAF.
        // The cells must be at least 1024 hexadecimal digits, since stoi and substr throw on a
        // wrong or absent one.
        const int left = std::stoi(cells.substr(i, 1), nullptr, 16);
        const int right = std::stoi(cells.substr(i + 1, 1), nullptr, 16);
        bytes += static_cast<char>(left * 16 + right);
    }
    return bytes;
}

// The process id in the name keeps test programs that run at the same time apart. Within one
// process the name is the same for every fixture, so a second one alive in the same scope would
// overwrite the first one's file: put several records into one fixture instead.
struct AcsFixture {
    fs::path path = fs::temp_directory_path() / ("tessellon-link-" + std::to_string(getpid()) + ".acs");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the command reads it.
    explicit AcsFixture(const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    ~AcsFixture() { fs::remove(path); }
};

TEST(LinkCommand, PrintsTheLinkForAPaletteAndAPattern) {
    std::string pattern = Digits('F');
    pattern.front() = 'a'; // lower case is read too
    pattern.back() = '2';
    const LinkRun run = Link({"--palette", "7", "--name", "My Cat!", "--pattern", pattern});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, Host() +
                           "/pattern_add.asp?PatternID=0&PaletteNumber=7&PatternName=My%20Cat%21"
                           "&PatternBitmap=A" +
                           Digits('F', 1022) + "2\n");
    EXPECT_EQ(run.err, "");

    // Palette 16 is the highest allowed, and a name of 150 characters is cut to 100 rather than
    // refused. Looking for "&PatternBitmap=1" right after the 100th x proves that no more of them
    // follow.
    const LinkRun longName =
        Link({"--pattern", Digits('1'), "--name", std::string(150, 'x'), "--palette", "16"});
    EXPECT_EQ(longName.status, 0) << longName.err;
    EXPECT_NE(
        longName.out.find("&PaletteNumber=16&PatternName=" + std::string(100, 'x') + "&PatternBitmap=1"),
        std::string::npos);
}

TEST(LinkCommand, TakesThePatternAndPaletteOfARecordOfAnAcsFile) {
    std::string second = Digits('F');
    second.front() = 'A';
    second.back() = '2';
    const AcsFixture file(Record("first", 4, Digits('3')) + Record("second", 16, second));
    const LinkRun run1 = Link({"--acs", file.path.string(), "--index", "1", "--name", "a_b"});
    EXPECT_EQ(run1.status, 0) << run1.err;
    EXPECT_EQ(run1.out, Host() +
                            "/pattern_add.asp?PatternID=0&PaletteNumber=16&PatternName=a%5Fb&PatternBitmap=" +
                            second + "\n");
    // The same options in another order, and index 0, must reach the first record: palette 4 and
    // not 16.
    const LinkRun run0 = Link({"--name", "n", "--index", "0", "--acs", file.path.string()});
    EXPECT_EQ(run0.status, 0) << run0.err;
    EXPECT_EQ(run0.out, Host() + "/pattern_add.asp?PatternID=0&PaletteNumber=4&PatternName=n&PatternBitmap=" +
                            Digits('3') + "\n");

    // The arguments are well formed: it is the file that holds too few records.
    const LinkRun past = Link({"--acs", file.path.string(), "--index", "2", "--name", "n"});
    EXPECT_EQ(past.status, 1);
    EXPECT_EQ(past.out, "");
    EXPECT_EQ(past.err,
              "tessellon-cli: " + file.path.string() +
                  ": --index 2 is past the last record: the file holds 2 records, numbered from 0\n");
}

TEST(LinkCommand, AnUnreadableOrInvalidFileFails) {
    // Palette 0 lies outside 1 to 16, which is enough to make the whole file invalid although its
    // size is right.
    const AcsFixture invalid(Record("bad palette", 0, Digits('1')));
    const LinkRun bad = Link({"--acs", invalid.path.string(), "--index", "0", "--name", "n"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, "tessellon-cli: " + invalid.path.string() + ": Not a valid ACS file.\n");

    const std::string none = (fs::temp_directory_path() / "tessellon-no-such.acs").string();
    const LinkRun missing = Link({"--acs", none, "--index", "0", "--name", "n"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "tessellon-cli: " + none + ": No such file or directory\n");
}

TEST(LinkCommand, BadArgumentsExitWith2AndTheUsage) {
    const std::string ok = Digits('1');
    // The cases go from missing options through bad palettes, patterns and indexes to options that
    // are repeated, mixed, unknown or without a value. A pattern digit 0 is refused like G, so
    // cells run from 1 to F. Status 2 for the cases naming x.acs, not the 1 of a missing file,
    // shows that the arguments are judged first.
    const CliArgs cases[] = {
        {},
        {"--palette", "7", "--pattern", ok},
        {"--palette", "7", "--name", "n"},
        {"--pattern", ok, "--name", "n"},
        {"--palette", "0", "--name", "n", "--pattern", ok},
        {"--palette", "17", "--name", "n", "--pattern", ok},
        {"--palette", "-1", "--name", "n", "--pattern", ok},
        {"--palette", "7x", "--name", "n", "--pattern", ok},
        {"--palette", " 7", "--name", "n", "--pattern", ok},
        {"--palette", "", "--name", "n", "--pattern", ok},
        {"--palette", "7", "--name", "n", "--pattern", Digits('1', 1023)},
        {"--palette", "7", "--name", "n", "--pattern", Digits('1', 1025)},
        {"--palette", "7", "--name", "n", "--pattern", Digits('1', 1023) + "G"},
        {"--palette", "7", "--name", "n", "--pattern", Digits('1', 1023) + "0"},
        {"--palette", "7", "--name", "n", "--pattern", ok, "--palette", "8"},
        {"--palette", "7", "--name", "n", "--pattern", ok, "--acs", "x.acs", "--index", "0"},
        {"--palette", "7", "--name", "n", "--pattern", ok, "--colour", "3"},
        {"--palette", "7", "--name", "n", "--pattern"},
        {"--acs", "x.acs", "--name", "n"},
        {"--index", "0", "--name", "n"},
        {"--acs", "x.acs", "--index", "-1", "--name", "n"},
        {"--acs", "x.acs", "--index", "first", "--name", "n"},
        {"extra", "--palette", "7", "--name", "n", "--pattern", ok},
    };
    for (const CliArgs& args : cases) {
        std::string shown;
        for (const std::string& a : args) {
            // Shortens a long argument in the failure text: a full pattern shows as
            // "11111...(1024)".
            shown += (a.size() > 20 ? a.substr(0, 5) + "...(" + std::to_string(a.size()) + ")" : a) + " ";
        }
        const LinkRun run = Link(args);
        EXPECT_EQ(run.status, 2) << "for: " << shown;
        EXPECT_EQ(run.out, "") << "for: " << shown;
        EXPECT_EQ(run.err.rfind("tessellon-cli: link: ", 0), 0u) << "for: " << shown << run.err;
        EXPECT_TRUE(run.err.ends_with("\nTry 'tessellon-cli help link'.\n")) << "for: " << shown << run.err;
    }
}

TEST(LinkCommand, TheProgramPrintsTheLinkOnStandardOutput) {
    // The name passes through the shell as UTF-8 and is sent by its code-page byte.
    const std::string command = std::string(TESSELLON_CLI_PATH) +
                                " link --palette 3 --name 'Caf\xC3\xA9' --pattern " + Digits('E') + " 2>&1";
    // Standard error is joined to the pipe, so a stray warning would also break the exact
    // comparison below.
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) {
        output.append(buffer, n);
    }
    // pclose returns a wait status, not the exit code, hence WIFEXITED before WEXITSTATUS. It also
    // waits for the program to end.
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_EQ(output, Host() +
                          "/pattern_add.asp?PatternID=0&PaletteNumber=3&PatternName=Caf%E9&PatternBitmap=" +
                          Digits('E') + "\n");

    FILE* bad = popen((std::string(TESSELLON_CLI_PATH) + " link --palette 99 2>/dev/null").c_str(), "r");
    ASSERT_NE(bad, nullptr);
    const int badStatus = pclose(bad);
    ASSERT_TRUE(WIFEXITED(badStatus));
    EXPECT_EQ(WEXITSTATUS(badStatus), 2);
}

} // namespace
