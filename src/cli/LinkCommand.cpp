#include "cli/CliCommands.h"

#include "app/PatternText.h"
#include "cli/CliErrors.h"
#include "cli/CliOptions.h"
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
    "      or for the pattern and palette of record I of an ACS file (0 is the first record).\n"
    "      Only the first 100 characters of the name are sent.\n";

namespace {

constexpr const char* kOptions[] = {"--palette", "--name", "--pattern", "--acs", "--index"};

int BadArguments(std::ostream& err, const std::string& why) {
    return ReportBadArguments(err, "link", why, kLinkUsage);
}

// A whole decimal number without sign; nothing for anything else or for one too large to matter.
std::optional<long> WholeNumber(const std::string& text) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stol(text);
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
    OptionsGiven once;
    for (std::size_t i = 0; i < args.size(); i += 2) {
        if (!IsKnownOption(args[i])) {
            return BadArguments(err, "unknown argument '" + args[i] + "'");
        }
        if (i + 1 >= args.size()) {
            return BadArguments(err, args[i] + " needs a value");
        }
        if (const std::optional<std::string> repeated = once.Repeated(args[i])) {
            return BadArguments(err, *repeated);
        }
        given.emplace(args[i], args[i + 1]);
    }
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
        const std::optional<long> palette = WholeNumber(given["--palette"]);
        if (!palette || *palette < 1 || *palette > 16) {
            return BadArguments(err, "--palette must be a number from 1 to 16");
        }
        const std::string& hex = given["--pattern"];
        const std::optional<PatternTable> pattern = PatternFromHex(hex);
        // Colour indices run 1..15; a 0 is no colour of any palette.
        if (!pattern || hex.find('0') != std::string::npos) {
            return BadArguments(err, "--pattern must be 1024 hexadecimal digits 1..F");
        }
        input = {static_cast<int>(*palette), *pattern};
    } else {
        if (!given.contains("--acs") || !given.contains("--index")) {
            return BadArguments(err, "--acs and --index go together");
        }
        const std::optional<long> index = WholeNumber(given["--index"]);
        if (!index) {
            return BadArguments(err, "--index must be a record number, 0 for the first");
        }
        const std::string& path = given["--acs"];
        const AcsReadResult file = ReadAcsFile(path);
        if (!file.ok()) {
            ReportFileError(err, path, AcsReadFailureText(file));
            return 1;
        }
        // A fault of the file's contents, not of the arguments.
        if (const std::size_t count = file.records.size(); static_cast<std::size_t>(*index) >= count) {
            ReportFileError(err, path,
                            "--index " + given["--index"] + " is past the last record: the file holds " +
                                std::to_string(count) + (count == 1 ? " record" : " records") +
                                ", numbered from 0");
            return 1;
        }
        const PatternRecord& record = file.records[static_cast<std::size_t>(*index)];
        input = {record.Palette, UnpackPattern(record.Bitmap)};
    }
    out << BuildUploadUrl(input.palette, given["--name"], input.pattern) << "\n";
    return 0;
}
