/*
 * Builds the upload link for a single pattern, typed as digits or picked out of an ACS file.
 * RunLinkCommand gathers the arguments as option and value pairs in a map, settles which source is
 * meant, fills a LinkInput from it and hands that with the name to BuildUploadUrl. Bad arguments
 * leave through BadArguments with the usage text; a file that cannot be used ends the command with
 * PickAcsRecord's status.
 */
#include "cli/CliCommands.h"

#include "cli/CliErrors.h"
#include "cli/CliOptions.h"
#include "cli/PatternSource.h"
#include "collection/AcsFile.h"
#include "collection/PatternPacking.h"
#include "upload/UploadLink.h"

#include <map>
#include <optional>

const char* const kLinkUsage =
    "  tessellon-cli link --palette P --name TEXT --pattern HEX\n"
    "  tessellon-cli link --acs FILE --index I --name TEXT\n"
    "      Prints the community upload link for a pattern in palette P (1..16) given as 1024\n"
    "      hexadecimal digits 1..F, one per cell, rows from the top and columns from the left;\n"
    "      or for the pattern and palette of record I of an ACS file (0 is the first record; -\n"
    "      reads the file from standard input).\n"
    "      Only the first 100 characters of the name are sent.\n";

namespace {

// Each of these takes one value, which is what lets RunLinkCommand step through the arguments two
// at a time.
constexpr const char* kOptions[] = {"--palette", "--name", "--pattern", "--acs", "--index"};

int BadArguments(std::ostream& err, const std::string& why) {
    return ReportBadArguments(err, "link", why, kLinkUsage);
}

bool IsKnownOption(const std::string& arg) {
    for (const char* option : kOptions) {
        if (arg == option) {
            return true;
        }
    }
    return false;
}

struct LinkInput {
    int palette = 0;
    PatternTable pattern;
};

} // namespace

int RunLinkCommand(const CliArgs& args, std::ostream& out, std::ostream& err) {
    std::map<std::string, std::string> given;
    for (std::size_t i = 0; i < args.size(); i += 2) {
        // The end-of-options mark is accepted only as the last argument; followed by anything, it
        // is refused as unknown, since the command takes no positional arguments.
        if (args[i] == kEndOfOptions && i + 1 == args.size()) {
            break;
        }
        if (!IsKnownOption(args[i])) {
            return BadArguments(err, "unknown argument '" + args[i] + "'");
        }
        if (i + 1 >= args.size()) {
            return BadArguments(err, args[i] + " needs a value");
        }
        // emplace keeps the first value and reports false for a key already there, so a repeat is
        // refused instead of replacing it.
        if (!given.emplace(args[i], args[i + 1]).second) {
            return BadArguments(err, args[i] + " is given twice");
        }
    }
    // Either option of a pair marks its source as meant. `--palette 3 --index 0` sets both flags
    // and is refused as a mix, while `--palette 3` alone passes that test and is told below which
    // option it lacks.
    const bool direct = given.contains("--palette") || given.contains("--pattern");
    const bool fromFile = given.contains("--acs") || given.contains("--index");
    if (!given.contains("--name")) {
        return BadArguments(err, "--name is missing");
    }
    if (direct == fromFile) {
        return BadArguments(err, "give either --palette and --pattern, or --acs and --index");
    }

    LinkInput input;
    if (direct) {
        if (!given.contains("--palette") || !given.contains("--pattern")) {
            return BadArguments(err, "--palette and --pattern go together");
        }
        const std::optional<int> palette = PaletteNumber(given["--palette"]);
        if (!palette) {
            return BadArguments(err, "--palette must be a number from 1 to 16");
        }
        const std::optional<PatternTable> pattern = PatternCells(given["--pattern"]);
        if (!pattern) {
            return BadArguments(err, "--pattern must be 1024 hexadecimal digits 1..F");
        }
        input = {*palette, *pattern};
    } else {
        if (!given.contains("--acs") || !given.contains("--index")) {
            return BadArguments(err, "--acs and --index go together");
        }
        const AcsRecordPick pick = PickAcsRecord(given["--acs"], given["--index"], err);
        // Status 2 has printed nothing yet, so its reason is reported here; with another nonzero
        // status the message is already on `err`.
        if (pick.status == 2) {
            return BadArguments(err, pick.why);
        }
        if (pick.status != 0) {
            return pick.status;
        }
        const PatternRecord& record = *pick.record;
        input = {record.Palette, UnpackPattern(record.Bitmap)};
    }
    out << BuildUploadUrl(input.palette, given["--name"], input.pattern) << "\n";
    return 0;
}
