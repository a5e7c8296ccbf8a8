#pragma once
// "-" in place of a file, as Unix tools take it: standard input for a file read, standard output
// for a file written; and the last check of standard output, whose failure loses what was printed.

#include <optional>
#include <ostream>
#include <string>

inline constexpr const char* kStandardStream = "-";

// The path to read for `path`: `path` itself, or for "-" a file that holds all of standard input,
// copied once (later calls give the same file), so that every reader takes a pipe as it takes a
// file. Nothing, with the reason on `err`, when standard input cannot be read.
std::optional<std::string> ReadablePath(const std::string& path, std::ostream& err);

// The name a message gives a file: "-" for the copy of standard input, else `path`.
std::string ShownFileName(const std::string& path);

// From here on std::cout writes straight to standard output and keeps the reason of the first
// write that failed, which stdio would have lost by the time anyone asked.
void KeepStandardOutputFailures();

// Flushes and closes standard output. The reason in plain words ("No space left on device") when
// anything written to it was lost; nothing when all of it went out.
std::optional<std::string> CloseStandardOutput();
