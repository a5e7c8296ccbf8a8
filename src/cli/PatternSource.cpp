/*
 * Turns the options that name a pattern into a ready SheetSource. ParsePatternSourceOption is
 * called argument by argument and stores the source options as plain text in PatternSourceArgs;
 * LoadPatternSource must follow once all are read, because only then can it tell whether they
 * combine into one source. It then reads a record, decodes digits or converts a picture.
 * PaletteNumber, PatternCells and PickAcsRecord also serve commands that do their own parsing.
 */
#include "cli/PatternSource.h"

#include "cli/CliErrors.h"
#include "cli/CliOptions.h"
#include "cli/StandardStreams.h"
#include "collection/AcsFile.h"
#include "collection/CollectionFiles.h"
#include "collection/PatternName.h"
#include "collection/PatternPacking.h"
#include "types/PatternText.h"

namespace {

// Where a source option's value goes; nothing for any other argument.
std::optional<std::string>* Slot(PatternSourceArgs& source, const std::string& option) {
    // The result points into `source` itself, so the caller assigns through it and must not keep
    // it longer than that object.
    if (option == "--acs") {
        return &source.acs;
    }
    if (option == "--index") {
        return &source.index;
    }
    if (option == "--palette") {
        return &source.palette;
    }
    if (option == "--pattern") {
        return &source.pattern;
    }
    if (option == "--name") {
        return &source.name;
    }
    if (option == "--from") {
        return &source.from;
    }
    return nullptr;
}

} // namespace

std::optional<int> PaletteNumber(const std::string& text) {
    const std::optional<long> number = WholeNumber(text);
    // The range is checked on the long, before the cast, so a large number cannot shrink into
    // 1..16.
    if (!number || *number < 1 || *number > 16) {
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

std::optional<PatternTable> PatternCells(const std::string& text) {
    std::optional<PatternTable> cells = PatternFromHex(text);
    // Each digit is one cell, so looking for a '0' in the text is enough to find a cell without a
    // colour.
    if (cells && text.find('0') != std::string::npos) {
        return std::nullopt;
    }
    return cells;
}

std::optional<std::vector<PatternRecord>> ReadAcsRecords(const std::string& path, std::ostream& err) {
    const std::optional<std::string> readable = ReadablePath(path, err);
    if (!readable) {
        return std::nullopt;
    }
    AcsReadResult file = ReadAcsFile(*readable);
    if (!file.ok()) {
        // The message names the path as the user gave it, not the one actually opened.
        ReportError(err, AcsReadFailureLine(path, file));
        return std::nullopt;
    }
    // A member of a local is not moved by a plain return, so without std::move the records would
    // be copied.
    return std::move(file.records);
}

AcsRecordPick PickAcsRecord(const std::string& path, const std::string& indexText, std::ostream& err) {
    // Checked before the file is opened, so a bad index is reported without reading anything.
    const std::optional<long> index = WholeNumber(indexText);
    if (!index) {
        return {std::nullopt, 2, "--index must be a record number, 0 for the first"};
    }
    const std::optional<std::vector<PatternRecord>> records = ReadAcsRecords(path, err);
    if (!records) {
        return {std::nullopt, 1, {}};
    }
    // A fault of the file's contents, not of the arguments.
    if (const std::size_t count = records->size(); static_cast<std::size_t>(*index) >= count) {
        // In a file of three records the last is 2, so index 3 already ends here; an empty file
        // refuses every index.
        ReportFileError(err, path,
                        "--index " + indexText + " is past the last record: the file holds " +
                            std::to_string(count) + (count == 1 ? " record" : " records") +
                            ", numbered from 0");
        return {std::nullopt, 1, {}};
    }
    return {(*records)[static_cast<std::size_t>(*index)], 0, {}};
}

bool ParsePatternSourceOption(const CliArgs& args, std::size_t& i, PatternSourceArgs& source,
                              std::string& error) {
    // ParseConvertOption moves i past what it takes, so the option's position is kept to look at
    // its name afterwards.
    const std::size_t at = i;
    if (ParseConvertOption(args, i, source.convert, error)) {
        // --colors does not count as a conversion option because it also chooses the colour tables
        // for records and typed patterns.
        source.conversionOptionSeen = source.conversionOptionSeen || args[at] != "--colors";
        return true;
    }
    // A reason here means a convert option with a bad value; without one the argument may still be
    // a source option.
    if (!error.empty()) {
        return false;
    }
    std::optional<std::string>* const slot = Slot(source, args[i]);
    if (slot == nullptr) {
        return false;
    }
    if (i + 1 >= args.size()) {
        error = args[i] + " needs a value";
        return false;
    }
    *slot = args[i + 1];
    i += 2;
    return true;
}

int LoadPatternSource(const PatternSourceArgs& args, const std::string& command, const std::string& usage,
                      SheetSource& source, std::ostream& err) {
    const auto badArguments = [&](const std::string& why) {
        return ReportBadArguments(err, command, why, usage);
    };
    // --acs and --index count as one way even when only one is given, so a lone --acs gets past
    // this test to the clearer message below. --acs with --from makes 2 and --palette alone makes
    // 0; both are refused.
    const int ways = (args.acs || args.index ? 1 : 0) + (args.pattern ? 1 : 0) + (args.from ? 1 : 0);
    if (ways != 1) {
        return badArguments("give one of --acs FILE --index I, --palette P --pattern HEX, --from PICTURE "
                            "--palette P");
    }
    if (args.conversionOptionSeen && !args.from) {
        return badArguments("conversion options go with --from");
    }
    std::optional<int> palette;
    if (args.palette) {
        palette = PaletteNumber(*args.palette);
        if (!palette) {
            return badArguments("--palette must be a number from 1 to 16");
        }
    }
    ColorTables tables;
    ChooseColorSet(tables, args.convert.colors);
    std::string name;
    PatternTable pattern;
    if (args.acs || args.index) {
        if (!args.acs || !args.index) {
            return badArguments("--acs and --index go together");
        }
        if (palette) {
            return badArguments("a record brings its own palette: --palette goes with --pattern or --from");
        }
        const AcsRecordPick pick = PickAcsRecord(*args.acs, *args.index, err);
        if (pick.status == 2) {
            return badArguments(pick.why);
        }
        if (pick.status != 0) {
            return pick.status;
        }
        palette = pick.record->Palette;
        pattern = UnpackPattern(pick.record->Bitmap);
        name = TrimmedNameText(pick.record->Name);
    } else if (!palette) {
        // Exactly one way was given and it is not a record, so it is --pattern or --from, and both
        // need a palette.
        return badArguments((args.pattern ? "--pattern" : "--from") + std::string(" needs --palette"));
    } else if (args.pattern) {
        const std::optional<PatternTable> cells = PatternCells(*args.pattern);
        if (!cells) {
            return badArguments("--pattern must be 1024 hexadecimal digits 1..F");
        }
        pattern = *cells;
    } else {
        const std::optional<PatternTable> converted = PicturePattern(*args.from, args.convert, *palette, err);
        if (!converted) {
            return 1;
        }
        pattern = *converted;
    }
    // Replaces a record's own name; typed digits and pictures stay unnamed without it.
    if (args.name) {
        name = *args.name;
    }
    // Every path to this point has set the palette. `source` is assigned only here, so a failure
    // leaves the caller's object as it was.
    source = MakeSheetSource(tables, args.convert.colors, *palette, pattern, name);
    return 0;
}
