#pragma once
// Where a command's pattern comes from: record I of an ACS file, 1024 hexadecimal digits in a
// palette, or a picture converted as `convert` does. Shared by `sheet`, `export` and `link`.

#include "cli/CliCommands.h"
#include "cli/ConvertCommand.h"
#include "collection/PatternRecord.h"
#include "sheet/SheetSource.h"

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

// A whole decimal number without sign; nothing for anything else or for one too large to matter.
std::optional<long> WholeNumber(const std::string& text);

// Record `indexText` (0 for the first) of the ACS file at `path`. On failure `status` is 1 when the
// file cannot be used (`why` is the whole line to print) or 2 when the index is bad (`why` says why).
struct AcsRecordPick {
    std::optional<PatternRecord> record;
    int status = 0;
    std::string why;
};
AcsRecordPick PickAcsRecord(const std::string& path, const std::string& indexText);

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
// written to `err` (usage errors as "tessellon-cli COMMAND: why").
int LoadPatternSource(const PatternSourceArgs& args, const std::string& command, SheetSource& source,
                      std::ostream& err);
