/*
 * Checks what the program prints about itself and how it words its complaints. Each case is one
 * RunCliProgram call whose status, out and err are compared with fixed texts or with the usage
 * constants of CliCommands.h. Help and version go to out with status 0, while errors go to err
 * with status 2 and leave out empty.
 */
#include "CliProcess.h"
#include "cli/CliCommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

namespace {

// Without a line break find gives npos, and substr then returns the whole text.
std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

TEST(CliUsage, VersionAndHelpForOneCommand) {
    const CliRun version = RunCliProgram({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("tessellon-cli ") + TESSELLON_VERSION + "\n");
    // regex_match must cover the whole output, so 1.2 and 1.2.3 pass, while 1 or 1.2-rc does not.
    // This also catches a TESSELLON_VERSION that is empty or malformed, which the comparison above
    // would accept.
    EXPECT_TRUE(std::regex_match(version.out, std::regex("tessellon-cli [0-9]+\\.[0-9]+(\\.[0-9]+)*\n")))
        << version.out;

    struct Case {
        const char* command;
        const char* usage;
    };
    for (const Case& c : {Case{"convert", kConvertUsage}, Case{"acs", kAcsUsage}, Case{"link", kLinkUsage}}) {
        const CliRun help = RunCliProgram({"help", c.command});
        EXPECT_EQ(help.status, 0) << c.command;
        EXPECT_EQ(help.out, std::string("Usage:\n") + c.usage) << c.command;
        EXPECT_EQ(help.err, "") << c.command;
    }
    EXPECT_EQ(RunCliProgram({"help"}).out, CliUsage());
    EXPECT_EQ(RunCliProgram({"--help"}).out, CliUsage());
}

// Every complaint starts with the program's name and says what was wrong.
TEST(CliUsage, EveryErrorStartsWithTheProgramsNameAndNamesTheFault) {
    // A valid pattern, as dog is a real picture, so that the repeated option is the only thing to
    // complain about.
    const std::string ones(1024, '1');
    const std::string dog = std::string(TESSELLON_SOURCE_DIR) + "/resources/sample-dog.png";
    // Must not exist when the test starts: the check at the end takes any file here as a sign that
    // a refused acs add wrote something.
    const std::string never = (std::filesystem::temp_directory_path() / "tessellon-usage-never.acs").string();
    struct Case {
        CliArgs args;
        int status;
        const char* firstLine;
    };
    // Repeats are refused also when other options stand between them, as with --seed, and when
    // both values are the same, as with --from.
    const std::vector<Case> cases = {
        {{"draw"}, 2, "tessellon-cli: unknown command 'draw'"},
        {{"help", "draw"}, 2, "tessellon-cli: help: no command 'draw'"},
        {{"convert"}, 2, "tessellon-cli: convert: no PICTURE given"},
        {{"convert", dog, "--fit", "center", "--fit", "stretch"},
         2,
         "tessellon-cli: convert: --fit is given twice"},
        {{"convert", dog, "--seed", "1", "--method", "speckly", "--seed", "2"},
         2,
         "tessellon-cli: convert: --seed is given twice"},
        {{"acs", "add", never, "--name", "a", "--name", "b", "--palette", "1", "--pattern", ones},
         2,
         "tessellon-cli: acs add: --name is given twice"},
        {{"acs", "add", never, "--name", "a", "--palette", "1", "--palette", "2", "--pattern", ones},
         2,
         "tessellon-cli: acs add: --palette is given twice"},
        {{"acs", "add", never, "--name", "a", "--palette", "1", "--from", dog, "--colors", "orvanes",
          "--colors", "community"},
         2,
         "tessellon-cli: acs add: --colors is given twice"},
        {{"acs", "add", never, "--name", "a", "--palette", "1", "--from", dog, "--from", dog},
         2,
         "tessellon-cli: acs add: --from is given twice"},
        {{"link", "--palette", "7", "--name", "n", "--pattern", ones, "--name", "m"},
         2,
         "tessellon-cli: link: --name is given twice"},
        {{"acs", "list"}, 2, "tessellon-cli: acs list: list takes one FILE"},
    };
    for (const Case& c : cases) {
        std::string shown;
        // Keeps the 1024 digits of a pattern and long paths out of the failure messages.
        for (const std::string& arg : c.args) {
            shown += (arg.size() > 20 ? "[long]" : arg) + " ";
        }
        const CliRun run = RunCliProgram(c.args);
        EXPECT_EQ(run.status, c.status) << shown;
        // Only the first line is fixed; more text may follow it.
        EXPECT_EQ(FirstLine(run.err), c.firstLine) << shown;
        EXPECT_EQ(run.out, "") << shown;
    }
    EXPECT_FALSE(std::filesystem::exists(never));
}

} // namespace
