#pragma once
// The desktop program's own command line: a file to open, or --help and --version, which are
// answered on standard output before any window (and so any display) is needed.

#include <optional>
#include <string>
#include <vector>

struct ProgramAnswer {
    std::string text; // for standard output
    int status = 0;
};

// The answer to --help (-h) or --version (-V) as the first argument; nothing for anything else,
// which the window takes in.
std::optional<ProgramAnswer> AnswerWithoutWindow(const std::vector<std::string>& args);

// The file named on the command line ("tessellon FILE" or "tessellon -- FILE"); nothing when none is.
std::optional<std::string> FileToOpen(const std::vector<std::string>& args);
