#include "cli/PatternSource.h"

#include "app/PatternText.h"
#include "cli/CliErrors.h"
#include "collection/AcsFile.h"
#include "collection/CollectionFiles.h"
#include "collection/PatternName.h"
#include "collection/PatternPacking.h"

#include <exception>
#include <sstream>

namespace {

bool IsSourceOption(const std::string& arg) {
    return arg == "--acs" || arg == "--index" || arg == "--palette" || arg == "--pattern" ||
           arg == "--name" || arg == "--from";
}

std::optional<std::string>* Slot(PatternSourceArgs& source, const std::string& option) {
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
    return &source.from;
}

int Usage(std::ostream& err, const std::string& command, const std::string& why) {
    ReportError(err, command + ": " + why);
    return 2;
}

} // namespace

std::optional<long> WholeNumber(const std::string& text) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stol(text);
}

AcsRecordPick PickAcsRecord(const std::string& path, const std::string& indexText) {
    const std::optional<long> index = WholeNumber(indexText);
    if (!index) {
        return {std::nullopt, 2, "--index must be a record number, 0 for the first"};
    }
    const AcsReadResult file = ReadAcsFile(path);
    std::ostringstream why;
    if (!file.ok()) {
        ReportFileError(why, path, AcsReadFailureText(file));
        return {std::nullopt, 1, why.str()};
    }
    // A fault of the file's contents, not of the arguments.
    if (const std::size_t count = file.records.size(); static_cast<std::size_t>(*index) >= count) {
        ReportFileError(why, path,
                        "--index " + indexText + " is past the last record: the file holds " +
                            std::to_string(count) + (count == 1 ? " record" : " records") +
                            ", numbered from 0");
        return {std::nullopt, 1, why.str()};
    }
    return {file.records[static_cast<std::size_t>(*index)], 0, {}};
}

bool ParsePatternSourceOption(const CliArgs& args, std::size_t& i, PatternSourceArgs& source,
                              std::string& error) {
    const std::size_t at = i;
    if (ParseConvertOption(args, i, source.convert, error)) {
        source.conversionOptionSeen = source.conversionOptionSeen || args[at] != "--colors";
        return true;
    }
    if (!error.empty() || !IsSourceOption(args[i])) {
        return false;
    }
    const std::string& option = args[i];
    if (i + 1 >= args.size()) {
        error = option + " needs a value";
        return false;
    }
    *Slot(source, option) = args[i + 1];
    i += 2;
    return true;
}

int LoadPatternSource(const PatternSourceArgs& args, const std::string& command, SheetSource& source,
                      std::ostream& err) {
    const int ways = (args.acs || args.index ? 1 : 0) + (args.pattern ? 1 : 0) + (args.from ? 1 : 0);
    if (ways != 1) {
        return Usage(err, command,
                     "give one of --acs FILE --index I, --palette P --pattern HEX, --from PICTURE "
                     "--palette P");
    }
    if (args.conversionOptionSeen && !args.from) {
        return Usage(err, command, "conversion options go with --from");
    }
    std::optional<int> palette;
    if (args.palette) {
        const std::optional<long> number = WholeNumber(*args.palette);
        if (!number || *number < 1 || *number > 16) {
            return Usage(err, command, "--palette must be a number from 1 to 16");
        }
        palette = static_cast<int>(*number);
    }
    ColorTables tables;
    ChooseColorSet(tables, args.convert.colors);
    std::string name;
    PatternTable pattern;
    if (args.acs || args.index) {
        if (!args.acs || !args.index) {
            return Usage(err, command, "--acs and --index go together");
        }
        if (palette) {
            return Usage(err, command,
                         "a record brings its own palette: --palette goes with --pattern or --from");
        }
        const AcsRecordPick pick = PickAcsRecord(*args.acs, *args.index);
        if (pick.status == 2) {
            return Usage(err, command, pick.why);
        }
        if (pick.status != 0) {
            err << pick.why;
            return pick.status;
        }
        palette = pick.record->Palette;
        pattern = UnpackPattern(pick.record->Bitmap);
        name = TrimmedNameText(pick.record->Name);
    } else if (!palette) {
        return Usage(err, command, (args.pattern ? "--pattern" : "--from") + std::string(" needs --palette"));
    } else if (args.pattern) {
        const std::optional<PatternTable> cells = PatternFromHex(*args.pattern);
        // Colour indices run 1..15; a 0 is no colour of any palette.
        if (!cells || args.pattern->find('0') != std::string::npos) {
            return Usage(err, command, "--pattern must be 1024 hexadecimal digits 1..F");
        }
        pattern = *cells;
    } else {
        try {
            pattern = ConvertPicture(*args.from, args.convert).Pattern(*palette);
        } catch (const std::exception& failure) {
            err << PictureFailureText(failure.what());
            return 1;
        }
    }
    if (args.name) {
        name = *args.name;
    }
    source = MakeSheetSource(tables, args.convert.colors, *palette, pattern, name);
    return 0;
}
