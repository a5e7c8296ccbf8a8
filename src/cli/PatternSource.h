#pragma once
// Where a command's pattern comes from: record I of an ACS file, 1024 hexadecimal digits in a
// palette, or a picture converted as `convert` does. Shared by `sheet`, `export` and `link`.

#include "cli/CliCommands.h"
#include "cli/ConvertCommand.h"
#include "sheet/SheetSource.h"
#include "types/PatternRecord.h"

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// A palette number, 1..16; nothing for anything else.
std::optional<int> PaletteNumber(const std::string& text);

// A pattern an ACS file can hold: 1024 hexadecimal digits 1..F (colour indices run 1..15; a 0 is no
// colour of any palette). Nothing for anything else.
std::optional<PatternTable> PatternCells(const std::string& text);

// The records of the ACS file at `path` ("-" for standard input); nothing, with the file and the
// reason on `err`, when it cannot be used.
std::optional<std::vector<PatternRecord>> ReadAcsRecords(const std::string& path, std::ostream& err);

// Record `indexText` (0 for the first) of the ACS file at `path`. On failure `status` is 1 when the
// file cannot be used (already reported on `err`) or 2 when the index is bad (`why` says why).
struct AcsRecordPick {
    std::optional<PatternRecord> record;
    int status = 0;
    std::string why;
};
AcsRecordPick PickAcsRecord(const std::string& path, const std::string& indexText, std::ostream& err);

struct PatternSourceArgs {
    std::optional<std::string> acs;
    std::optional<std::string> index;
    std::optional<std::string> palette;
    std::optional<std::string> pattern;
    std::optional<std::string> name;
    std::optional<std::string> from;
    ConvertOptions convert;            // --colors, and with --from the conversion's options
    bool conversionOptionSeen = false; // one of the convert options other than --colors
};

// Reads the source option at args[i] (with its value) and moves i past it. False when args[i] is
// not a source option (i unchanged, error empty) or when it is bad (error says why).
bool ParsePatternSourceOption(const CliArgs& args, std::size_t& i, PatternSourceArgs& source,
                              std::string& error);

// The pattern the options name, read or converted. Returns 0, or the exit status with the reason
// written to `err` (bad arguments as "tessellon-cli COMMAND: why" followed by `usage`).
int LoadPatternSource(const PatternSourceArgs& args, const std::string& command, const std::string& usage,
                      SheetSource& source, std::ostream& err);
