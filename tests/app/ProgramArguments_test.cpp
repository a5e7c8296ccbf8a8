/*
 * Checks how the command line is sorted into questions answered without a window and a file to
 * open. AnswerWithoutWindow is asked first, and FileToOpen only when it gives no answer.
 */
#include "app/ProgramArguments.h"

#include <gtest/gtest.h>

TEST(ProgramArguments, HelpAndVersionAreAnsweredAndEverythingElseIsAFileToOpen) {
    struct Case {
        std::vector<std::string> args;
        std::string firstLine; // of the answer; empty when the window opens
        std::optional<std::string> file;
    };
    const std::string version = std::string("tessellon ") + TESSELLON_VERSION;
    const Case cases[] = {
        {{"--help"}, "Usage: tessellon [FILE]", std::nullopt},
        {{"-h"}, "Usage: tessellon [FILE]", std::nullopt},
        {{"--version"}, version, std::nullopt},
        {{"-V"}, version, std::nullopt},
        {{}, "", std::nullopt},
        {{"dog.jpg"}, "", "dog.jpg"},
        {{"designs.acs"}, "", "designs.acs"},
        {{"--", "--help"}, "", "--help"},
        {{"--"}, "", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::string shown = c.args.empty() ? "(none)" : c.args[0];
        const std::optional<ProgramAnswer> answer = AnswerWithoutWindow(c.args);
        // Only the first line is compared; with no line break, find gives npos and substr keeps
        // the whole text.
        EXPECT_EQ(answer ? answer->text.substr(0, answer->text.find('\n')) : "", c.firstLine) << shown;
        if (answer) {
            EXPECT_EQ(answer->status, 0) << shown;
        } else {
            // After "--" a word counts as a file even if it looks like an option, so "-- --help"
            // opens a file named --help.
            EXPECT_EQ(FileToOpen(c.args), c.file) << shown;
        }
    }
}
