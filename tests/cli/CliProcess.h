#pragma once
// Runs the built tessellon-cli as a shell would and captures what it prints.

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string ShellQuoted(const std::string& arg) {
    std::string quoted = "'";
    for (const char ch : arg) {
        quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    }
    return quoted + "'";
}

inline std::string SlurpFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where a run's standard streams lead: by default nothing comes in and what goes out is captured;
// `input` names a file to read standard input from, `output` a file (/dev/full, say) to write
// standard output to instead of capturing it.
struct CliStreams {
    std::string input = "/dev/null";
    std::string output;
};

inline CliRun RunCliProgram(const std::vector<std::string>& args, const CliStreams& streams = {}) {
    static int runs = 0;
    // ctest runs the tests of a file in parallel processes: the names must differ between them.
    const std::string base =
        testing::TempDir() + "tessellon_cli_" + std::to_string(getpid()) + "_" + std::to_string(++runs);
    std::string command = ShellQuoted(TESSELLON_CLI_PATH);
    for (const std::string& arg : args) {
        command += " " + ShellQuoted(arg);
    }
    const std::string out = streams.output.empty() ? base + ".out" : streams.output;
    command +=
        " <" + ShellQuoted(streams.input) + " >" + ShellQuoted(out) + " 2>" + ShellQuoted(base + ".err");
    const int status = std::system(command.c_str());
    CliRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, streams.output.empty() ? SlurpFile(out) : "",
               SlurpFile(base + ".err")};
    std::remove((base + ".out").c_str());
    std::remove((base + ".err").c_str());
    return run;
}
