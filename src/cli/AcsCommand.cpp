/*
 * Lists the records of an ACS file as JSON, or appends new records to one. Adding runs in three
 * steps: the arguments are parsed and checked against each other, the records are built in memory
 * from digits or pictures, and then they are handed over in a single append. A bad argument or an
 * unusable picture therefore ends the run before the target file is touched. Listing reads the
 * records first and then writes its text in pieces. Work that fails after parsing returns 1,
 * success returns 0.
 */
#include "cli/AcsCommand.h"

#include "cli/BatchConversion.h"
#include "cli/CliCommands.h"
#include "cli/CliErrors.h"
#include "cli/CliJson.h"
#include "cli/CliOptions.h"
#include "cli/ConvertCommand.h"
#include "cli/PatternSource.h"
#include "cli/StandardStreams.h"
#include "collection/AcsFile.h"
#include "collection/CollectionFiles.h"
#include "collection/CollectionOperations.h"
#include "collection/PatternName.h"
#include "collection/PatternPacking.h"
#include "types/PatternText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <vector>

const char* const kAcsUsage =
    "  tessellon-cli acs list FILE\n"
    "      Prints the records of the ACS file FILE (- reads standard input) as a JSON array, in\n"
    "      file order: name (its 16 characters, trailing spaces included), palette (1..16) and\n"
    "      pattern (1024 hexadecimal colour indices, rows from the top).\n"
    "  tessellon-cli acs add FILE --name TEXT --palette P --pattern HEX\n"
    "  tessellon-cli acs add FILE --name TEXT --palette P --from PICTURE [convert options]\n"
    "      Appends one record to FILE, creating it when missing. TEXT is cut or padded with\n"
    "      spaces to 16 characters (one that Windows-1252 cannot hold becomes \"?\"); P is the\n"
    "      palette, 1..16; HEX is 1024 hexadecimal digits 1..F, rows from the top. --from\n"
    "      converts PICTURE as convert does, with its options (--fit, --colors, --method, --seed,\n"
    "      --exclude, --frame, --sampling, --match, --dither, --dither-strength, --cleanup), and\n"
    "      stores the result in palette P. FILE is replaced only once the new one is complete, so\n"
    "      an interrupted run leaves it as it was; runs that add to one FILE at once take turns,\n"
    "      and each keeps its record. A TEXT that is not valid UTF-8 keeps a \"?\" for each faulty\n"
    "      sequence.\n"
    "  tessellon-cli acs add FILE (--name TEXT | --names-from-files) --palette P --from PICTURE\n"
    "                            --from PICTURE... [convert options]\n"
    "      Appends one record per PICTURE, in the order given, converting them side by side on\n"
    "      every core. Each \"{}\" in TEXT becomes the picture file's name without its extension;\n"
    "      --names-from-files names each record so. When one picture cannot be used, nothing is\n"
    "      added.\n";

namespace {

// Once ParseAddArgs has returned one of these, palette is set, exactly one of name and
// namesFromFiles is given, and exactly one of pattern and from is filled. The functions below
// dereference the optionals on the strength of that.
struct AddArgs {
    std::string file;
    std::optional<std::string> name;
    std::optional<int> palette;
    std::optional<PatternTable> pattern;
    bool namesFromFiles = false;
    std::vector<std::string> from; // the pictures, in the order given
    ConvertOptions convert;        // their conversion options
};

int BadArguments(std::ostream& err, const std::string& why) {
    return ReportBadArguments(err, "acs add", why, kAcsUsage);
}

// The two hexadecimal digits of every byte: a bitmap byte is the digits of its two cells.
constexpr std::array<std::array<char, 2>, 256> kHexPairs = [] {
    constexpr const char* digits = "0123456789ABCDEF";
    std::array<std::array<char, 2>, 256> pairs{};
    for (std::size_t b = 0; b < pairs.size(); ++b) {
        // The high half comes first: byte 0x2F gives '2', then 'F'.
        pairs[b] = {digits[b >> 4], digits[b & 0x0F]};
    }
    return pairs;
}();

// Grows the string once to its final length and then writes the digits in place, two for each
// bitmap byte, after whatever the string already holds.
void AppendPatternDigits(std::string& out, const PatternRecord& record) {
    const std::size_t at = out.size();
    out.resize(at + 2 * record.Bitmap.size());
    char* digits = out.data() + at;
    for (const std::uint8_t b : record.Bitmap) {
        std::memcpy(digits, kHexPairs[b].data(), 2);
        digits += 2;
    }
}

// Expects `error` to be empty on entry, because an empty text is how the checks below tell that
// nothing has gone wrong yet.
std::optional<AddArgs> ParseAddArgs(const CliArgs& args, std::string& error) {
    AddArgs add;
    bool convertOptionSeen = false;
    bool optionsEnded = false;
    std::vector<std::string> files;
    // These two may be given more than once; --from has to be, since each one adds a picture.
    OptionsGiven given({"--exclude", "--from"});
    // Starts at 1 because args[0] is the subcommand. The loop header doesn't advance i: each
    // branch moves it past what it consumed, and a new branch must do the same or the loop never
    // ends.
    for (std::size_t i = 1; i < args.size();) {
        if (optionsEnded || !LooksLikeOption(args[i])) {
            files.push_back(args[i++]);
            continue;
        }
        if (args[i] == kEndOfOptions) {
            optionsEnded = true;
            ++i;
            continue;
        }
        if (const std::optional<std::string> repeated = given.Repeated(args[i])) {
            error = *repeated;
            return std::nullopt;
        }
        if (args[i] == "--names-from-files") {
            add.namesFromFiles = true;
            ++i;
            continue;
        }
        // Has three outcomes: true means the option was taken; false with a text in `error` means
        // it was a conversion option with something wrong; false with no text means it is not a
        // conversion option, so add's own options are tried next.
        if (ParseConvertOption(args, i, add.convert, error)) {
            convertOptionSeen = true;
            continue;
        }
        if (!error.empty()) {
            return std::nullopt;
        }
        const std::string& option = args[i];
        if (option != "--name" && option != "--palette" && option != "--pattern" && option != "--from") {
            error = "unknown argument '" + option + "'";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = option + " needs a value";
            return std::nullopt;
        }
        // A reference into args, like `option`, so both still name the right texts after i moves
        // on. The value is taken even when it looks like an option: "--name --x" names the record
        // "--x".
        const std::string& value = args[i + 1];
        i += 2;
        if (option == "--name") {
            add.name = value;
        } else if (option == "--palette") {
            add.palette = PaletteNumber(value);
            if (!add.palette) {
                error = "--palette takes a number from 1 to 16, not '" + value + "'";
                return std::nullopt;
            }
        } else if (option == "--pattern") {
            add.pattern = PatternCells(value);
            if (!add.pattern) {
                error = "--pattern takes 1024 hexadecimal digits from 1 to F";
                return std::nullopt;
            }
        } else {
            add.from.push_back(value);
        }
    }
    if (files.size() != 1) {
        error = files.empty() ? "add needs a FILE" : "add takes one FILE";
        return std::nullopt;
    }
    add.file = files.front();
    if (add.file == kStandardStream) {
        error = "add writes FILE, which cannot be standard input";
        return std::nullopt;
    }
    // Only the first rule broken is reported, and the order matters: the later test that looks for
    // "{}" dereferences add.name, which the second test has shown to be set whenever
    // --names-from-files is absent.
    if (add.name && add.namesFromFiles) {
        error = "give --name or --names-from-files, not both";
    } else if ((!add.name && !add.namesFromFiles) || !add.palette) {
        error = "add needs --name and --palette";
    } else if (add.pattern.has_value() == !add.from.empty()) {
        error = "add needs either --pattern or --from";
    } else if (convertOptionSeen && add.from.empty()) {
        error = "conversion options go with --from";
    } else if (add.namesFromFiles && add.from.empty()) {
        error = "--names-from-files goes with --from";
    } else if (add.from.size() > 1 && !add.namesFromFiles && add.name->find("{}") == std::string::npos) {
        error = "several --from need a --name with {} for each file's name, or --names-from-files";
    } else if (std::count(add.from.begin(), add.from.end(), kStandardStream) > 1) {
        error = "standard input can be read for one --from only";
    }
    if (!error.empty()) {
        return std::nullopt;
    }
    return add;
}

int RunList(const CliArgs& args, std::ostream& out, std::ostream& err) {
    // With "--" in front, a file whose name looks like an option can still be listed: "list -- -x"
    // has three arguments and reads "-x".
    const bool ended = args.size() == 3 && args[1] == kEndOfOptions;
    if (args.size() != (ended ? 3u : 2u) || (!ended && LooksLikeOption(args[1]))) {
        return ReportBadArguments(err, "acs list", "list takes one FILE");
    }
    const std::optional<std::vector<PatternRecord>> records = ReadAcsRecords(args.back(), err);
    if (!records) {
        return 1;
    }
    WriteAcsListJson(out, *records);
    return 0;
}

// The name of the record made from the picture at `path`: the file's name without its extension,
// put for each "{}" in `name` (or alone, with --names-from-files).
std::string RecordName(const AddArgs& add, const std::string& path) {
    // Only the last extension goes: "pics/cat.old.png" gives "cat.old".
    const std::string stem = std::filesystem::path(path).stem().string();
    if (add.namesFromFiles) {
        return stem;
    }
    std::string name = *add.name;
    // The search resumes behind the inserted text, so a file name that itself contains "{}" is not
    // expanded again, which would never end. With the stem "cat", "{}-{}" becomes "cat-{}", the
    // search goes on from position 3, and the result is "cat-cat".
    for (std::size_t at = name.find("{}"); at != std::string::npos; at = name.find("{}", at + stem.size())) {
        name.replace(at, 2, stem);
    }
    return name;
}

PatternRecord MakeRecord(const std::string& name, int palette, const PatternTable& pattern) {
    PatternRecord record;
    record.Name = StoreName(name);
    // The palette was checked to be 1..16 while parsing, so narrowing it loses nothing.
    record.Palette = static_cast<std::int16_t>(palette);
    record.Bitmap = PackPattern(pattern);
    return record;
}

// The records of the pictures, in their order; nothing, with the first picture that cannot be used
// named on `err` as a single add names it, when any cannot.
std::optional<std::vector<PatternRecord>> PictureRecords(const AddArgs& add, std::ostream& err) {
    if (add.from.size() == 1) {
        const std::optional<PatternTable> pattern =
            PicturePattern(add.from[0], add.convert, *add.palette, err);
        if (!pattern) {
            return std::nullopt;
        }
        return std::vector{MakeRecord(RecordName(add, add.from[0]), *add.palette, *pattern)};
    }
    // Standard input is copied to a file here, before the workers start.
    std::vector<std::string> readable;
    // Each path adds one entry, which keeps `readable` in step with add.from; the first that
    // cannot be read ends the whole add.
    for (const std::string& path : add.from) {
        const std::optional<std::string> file = ReadablePath(path, err);
        if (!file) {
            return std::nullopt;
        }
        readable.push_back(*file);
    }
    const std::vector<BatchPattern> patterns = ConvertPictures(readable, add.convert, *add.palette);
    std::vector<PatternRecord> records;
    // Walks the results in the order given, so with several bad pictures the one reported is the
    // earliest on the command line.
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        if (!patterns[i].pattern) {
            err << patterns[i].failure;
            return std::nullopt;
        }
        // Named after the path the user gave, not the one in `readable`, which for standard input
        // is the copy's.
        records.push_back(MakeRecord(RecordName(add, add.from[i]), *add.palette, *patterns[i].pattern));
    }
    return records;
}

// Prints nothing on success; the exit status is the only answer.
int RunAdd(const CliArgs& args, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<AddArgs> add = ParseAddArgs(args, error);
    if (!add) {
        return BadArguments(err, error);
    }
    // Converted before the file is locked, so that other writers wait only for the write itself.
    std::vector<PatternRecord> records;
    if (add->pattern) {
        // The name is set here, since --names-from-files is refused without --from.
        records.push_back(MakeRecord(*add->name, *add->palette, *add->pattern));
    } else if (std::optional<std::vector<PatternRecord>> made = PictureRecords(*add, err)) {
        records = std::move(*made);
    } else {
        return 1;
    }
    // All records go in one call. The result holds a message on failure and is empty on success;
    // the callback supplies the text for a full collection, whatever number it receives.
    if (const auto failure =
            AppendAcsRecords(add->file, records, [](int) { return std::string(kCollectionFull); })) {
        ReportError(err, *failure);
        return 1;
    }
    (void)out;
    return 0;
}

} // namespace

void WriteAcsListJson(std::ostream& out, std::span<const PatternRecord> records) {
    // Written in pieces of about this size, so that a full file never sits in memory as text.
    constexpr std::size_t kPiece = 1 << 16;
    std::string piece;
    // The size is tested after a whole record has been added, so a piece can overshoot kPiece by
    // one record; the extra room is for that.
    piece.reserve(kPiece + 2 * kAcsRecordBytes);
    piece += '[';
    bool first = true;
    for (const PatternRecord& record : records) {
        // The comma goes before each record except the first, so none trails the last one.
        piece += first ? "\n  {\"name\": " : ",\n  {\"name\": ";
        first = false;
        AppendJsonString(piece, NameText(record.Name));
        // Eight characters hold any 16-bit number, at most six as in "-32768", so the conversion
        // cannot run out of room even if a file holds an odd palette.
        char palette[8];
        const auto end = std::to_chars(palette, palette + sizeof palette, record.Palette).ptr;
        piece += ", \"palette\": ";
        piece.append(palette, end);
        piece += ", \"pattern\": \"";
        AppendPatternDigits(piece, record);
        piece += "\"}";
        if (piece.size() >= kPiece) {
            out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
            piece.clear();
        }
    }
    // With no records the opening bracket is closed on the same line, giving "[]". This last write
    // also sends what remained below kPiece.
    piece += records.empty() ? "]\n" : "\n]\n";
    out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
}

std::string AcsListJson(std::span<const PatternRecord> records) {
    std::ostringstream out;
    WriteAcsListJson(out, records);
    // Moving the stream lets its buffer be handed over instead of copied.
    return std::move(out).str();
}

// The subcommand's name stays in args[0] when args are passed on, which is why the functions above
// count from 1.
int RunAcsCommand(const CliArgs& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        return ReportBadArguments(err, "acs", "list or add?");
    }
    if (args[0] == "list") {
        return RunList(args, out, err);
    }
    if (args[0] == "add") {
        return RunAdd(args, out, err);
    }
    return ReportBadArguments(err, "acs", "unknown subcommand '" + args[0] + "'");
}
