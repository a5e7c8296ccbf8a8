/*
 * Runs the `sheet` and `export` commands: reads their arguments, loads the pattern they name,
 * draws it and writes the result to a file or standard output. RunDrawingProgram sets up Qt and
 * drops the command word, and both commands then meet in RunDrawing, told apart by its `exporting`
 * flag. RunDrawing has ParseDrawingArgs fill one DrawingArgs, which the loading, drawing and
 * writing steps read. Problems travel back as text, empty or absent on success, and RunDrawing
 * turns them into a message and an exit status.
 */
#include "cli/CliCommands.h"

#include "cli/CliErrors.h"
#include "cli/CliOptions.h"
#include "cli/PatternSource.h"
#include "cli/StandardStreams.h"
#include "dialogs/FileSuffix.h"
#include "sheet/QtGuiPngWriter.h"
#include "sheet/QtGuiSheetPainter.h"
#include "sheet/SheetLayout.h"

#include <QGuiApplication>
#include <cstdlib>

const char* const kSheetUsage =
    "  tessellon-cli sheet (--acs FILE --index I | --palette P --pattern HEX | --from PICTURE\n"
    "                      --palette P [convert options]) [--name TEXT] [--colors SET]\n"
    "                      [--style printer|colour] [--unused faint|omit] [--paper a4|letter]\n"
    "                      [--dpi N] -o OUT.pdf|OUT.png|- [--format pdf|png]\n"
    "      Writes a printable design sheet: the title, the numbered grid with row and column\n"
    "      numbers and quarter lines, the colour legend with counts and a small picture. PDF or\n"
    "      PNG by the name of OUT, or to standard output (-o -) in the --format given; a PNG at\n"
    "      N dots per inch (30..1200, default 300). --style printer (default) numbers white\n"
    "      cells, colour fills them; --unused says how the legend\n"
    "      shows colours no cell takes. The paper follows the locale (Letter in the US, Canada\n"
    "      and a few more, A4 elsewhere) unless --paper says.\n"
    "      The pattern is record I of the ACS file FILE (0 is the first; its name titles the\n"
    "      sheet), or 1024 hexadecimal digits 1..F in palette P (1..16), or PICTURE converted\n"
    "      as convert does (--fit, --method, --seed, --exclude, --frame, --sampling, --match,\n"
    "      --dither, --dither-strength, --cleanup) and taken in palette P.\n"
    "      --colors picks the colour set (default vendricks-new); --name sets the title.\n";

const char* const kExportUsage =
    "  tessellon-cli export (the pattern, as for sheet) -o OUT.png|- [--scale N] [--grid]\n"
    "      Writes the pattern as a PNG picture, each cell N x N pixels with crisp edges (1..64,\n"
    "      default 8; 1 gives the 32 x 32 picture itself), with one-pixel grid lines when asked;\n"
    "      -o - writes it to standard output.\n";

// The first variable that is set and not empty wins, so LC_ALL overrides LC_PAPER and LC_PAPER
// overrides LANG. With LC_ALL="" and LC_PAPER=en_US.UTF-8 the result is en_US.UTF-8; with none set
// it is an empty string.
std::string PaperLocale() {
    for (const char* variable : {"LC_ALL", "LC_PAPER", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            return value;
        }
    }
    return {};
}

namespace {

// ByName doubles as "no --format given", which lets the parser insist on --format for standard
// output and refuse it for a file.
enum class SheetFormat { ByName, Pdf, Png };

// Both commands fill this one struct; the fields of the other command keep their defaults, since
// its options are refused as unknown. Once ParseDrawingArgs has succeeded `output` holds a value,
// and later code dereferences it without asking.
struct DrawingArgs {
    PatternSourceArgs source;
    std::optional<std::string> output;
    SheetFormat format = SheetFormat::ByName; // --format, for a sheet written to standard output
    SheetOptions sheet;
    int dpi = kDefaultSheetDpi;
    // Tells a --dpi that spells out the default from none at all, so that a PDF sheet refuses the
    // option whatever its value.
    bool dpiGiven = false;
    ExportOptions picture;
};

// Whether a sheet goes out as PDF: so asked for standard output, else by the file's name.
bool WritesPdf(const DrawingArgs& parsed) {
    // `output` must be set before this is called. The name counts only when no --format was given.
    return parsed.format == SheetFormat::Pdf ||
           (parsed.format == SheetFormat::ByName && EndsWithIgnoringCase(*parsed.output, ".pdf"));
}

// The arguments of `sheet` (exporting false) or `export`. Empty error on success.
std::string ParseDrawingArgs(const CliArgs& args, bool exporting, DrawingArgs& parsed) {
    // The locale's paper goes in first, so that a --paper met in the loop replaces it.
    parsed.sheet.paper = PaperForLocale(PaperLocale());
    std::string error;
    OptionsGiven given({"--exclude"});
    // The loop header does not advance `i`: each branch that goes on must move it past what it
    // took, or the same argument would be read forever.
    for (std::size_t i = 0; i < args.size();) {
        if (args[i] == kEndOfOptions && i + 1 == args.size()) {
            break; // nothing follows: this command takes no operand
        }
        if (const std::optional<std::string> repeated = given.Repeated(args[i])) {
            return *repeated;
        }
        // True means the option was taken and `i` moved on. False leaves two cases that only
        // `error` tells apart: a pattern option with something wrong, or an option that is not
        // about the pattern and is tried below.
        if (ParsePatternSourceOption(args, i, parsed.source, error)) {
            continue;
        }
        if (!error.empty()) {
            return error;
        }
        const std::string& option = args[i];
        if (exporting && option == "--grid") {
            parsed.picture.grid = true;
            ++i;
            continue;
        }
        // Each command knows only its own options, so `export --dpi 300` is an unknown argument.
        // This is settled before a value is looked for, so an unknown last argument is not
        // reported as lacking one.
        const bool known = option == "-o" ||
                           (exporting ? option == "--scale"
                                      : option == "--style" || option == "--unused" || option == "--paper" ||
                                            option == "--dpi" || option == "--format");
        if (!known) {
            return "unknown argument '" + option + "'";
        }
        if (i + 1 >= args.size()) {
            return option + " needs a value";
        }
        // The next argument is the value whatever it looks like, which is how `-o -` works.
        // `option` and `value` refer into `args`, not through `i`, so both stay good after the
        // step of two.
        const std::string& value = args[i + 1];
        i += 2;
        if (option == "-o") {
            parsed.output = value;
        } else if (option == "--scale") {
            const std::optional<long> scale = WholeNumber(value);
            // The range is checked on the long, before the cast, so the narrowing to int cannot
            // change the number.
            if (!scale || *scale < 1 || *scale > kMaxExportScale) {
                return "--scale takes a whole number from 1 to " + std::to_string(kMaxExportScale);
            }
            parsed.picture.scale = static_cast<int>(*scale);
        } else if (option == "--format") {
            if (value != "pdf" && value != "png") {
                return "--format takes pdf or png";
            }
            parsed.format = value == "pdf" ? SheetFormat::Pdf : SheetFormat::Png;
        } else if (option == "--style") {
            if (value != "printer" && value != "colour" && value != "color") {
                return "--style takes printer or colour";
            }
            parsed.sheet.style = value == "printer" ? SheetStyle::Printer : SheetStyle::Colour;
        } else if (option == "--unused") {
            if (value != "faint" && value != "omit") {
                return "--unused takes faint or omit";
            }
            parsed.sheet.unused = value == "faint" ? UnusedColors::Faint : UnusedColors::Omit;
        } else if (option == "--paper") {
            const std::optional<SheetPaper> paper = PaperFromName(value);
            if (!paper) {
                return "--paper takes a4 or letter";
            }
            parsed.sheet.paper = *paper;
        } else {
            // Only --dpi is left here, because `known` let nothing else through. A new option
            // added to `known` needs its own branch above, or its value would be read as a
            // resolution.
            const std::optional<long> dpi = WholeNumber(value);
            if (!dpi || *dpi < kMinSheetDpi || *dpi > kMaxSheetDpi) {
                return "--dpi takes a whole number from " + std::to_string(kMinSheetDpi) + " to " +
                       std::to_string(kMaxSheetDpi);
            }
            parsed.dpi = static_cast<int>(*dpi);
            parsed.dpiGiven = true;
        }
    }
    // The checks between options wait until the loop is done, because options may come in any
    // order: `--format pdf -o -` and `-o - --format pdf` must both pass.
    if (!parsed.output) {
        return "-o OUT is missing";
    }
    // `export` has no --format, so its format stays ByName and `-o -` is accepted without one; it
    // writes PNG in any case. For a sheet on standard output there is no name to go by, so the
    // format must be said.
    if (*parsed.output == kStandardStream) {
        if (!exporting && parsed.format == SheetFormat::ByName) {
            return "-o - needs --format pdf or --format png";
        }
    } else if (parsed.format != SheetFormat::ByName) {
        return "--format goes with -o -; a file's format is its name's";
    } else if (exporting ? !EndsWithIgnoringCase(*parsed.output, ".png")
                         : !EndsWithIgnoringCase(*parsed.output, ".pdf") &&
                               !EndsWithIgnoringCase(*parsed.output, ".png")) {
        return exporting ? "OUT must end in .png" : "OUT must end in .pdf or .png";
    }
    // A PDF keeps its text as text at any size: a resolution asked of it would be ignored.
    if (!exporting && parsed.dpiGiven && WritesPdf(parsed)) {
        return "--dpi applies to PNG sheets";
    }
    if (const std::optional<std::string> fault = ExportOptionsFault(parsed.picture)) {
        return *fault;
    }
    return {};
}

// The bytes of a PNG or PDF to standard output, which main checks once all is written.
std::optional<std::string> WriteOut(const QByteArray& bytes, std::ostream& out) {
    // A failed write is not reported here. The optional is returned so that RunDrawing can choose
    // between this and SaveBytes in one expression.
    out.write(bytes.constData(), bytes.size());
    return std::nullopt;
}

// Serves exported pictures and PNG sheets alike. For standard output only a failed encoding is
// reported here; lost bytes come to light when the stream is closed.
std::optional<std::string> WritePng(const QImage& image, const std::string& path, std::ostream& out) {
    if (path != kStandardStream) {
        return SavePng(image, path);
    }
    const std::optional<std::vector<std::uint8_t>> bytes = EncodePng(image);
    if (!bytes) {
        return std::string("the picture could not be encoded as PNG");
    }
    out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    return std::nullopt;
}

// Arguments are checked in full before the pattern is loaded, and nothing is drawn unless loading
// returned 0. A failed write gives status 1; the earlier failures give the status of the helper
// that reported them.
int RunDrawing(const CliArgs& args, bool exporting, std::ostream& out, std::ostream& err) {
    const std::string command = exporting ? "export" : "sheet";
    const char* usage = exporting ? kExportUsage : kSheetUsage;
    DrawingArgs parsed;
    if (const std::string error = ParseDrawingArgs(args, exporting, parsed); !error.empty()) {
        return ReportBadArguments(err, command, error, usage);
    }
    SheetSource source;
    if (const int status = LoadPatternSource(parsed.source, command, usage, source, err); status != 0) {
        return status;
    }
    const std::string& path = *parsed.output;
    std::optional<std::string> failure;
    if (exporting) {
        failure = WritePng(ExportImage(RenderExportPicture(source, parsed.picture)), path, out);
    } else {
        // One layout serves both formats; the resolution matters only when it is turned into an
        // image.
        const SheetLayout sheet = MeasuredSheetLayout(source, parsed.sheet);
        if (WritesPdf(parsed)) {
            failure =
                path == kStandardStream ? WriteOut(SheetPdf(sheet), out) : SaveBytes(SheetPdf(sheet), path);
        } else {
            failure = WritePng(SheetImage(sheet, parsed.dpi), path, out);
        }
    }
    if (failure) {
        ReportFileError(err, path, "cannot write it: " + *failure);
        return 1;
    }
    return 0;
}

} // namespace

int RunSheetCommand(const CliArgs& args, std::ostream& out, std::ostream& err) {
    return RunDrawing(args, false, out, err);
}

int RunExportCommand(const CliArgs& args, std::ostream& out, std::ostream& err) {
    return RunDrawing(args, true, out, err);
}

// `args` must hold at least the command word, which is read and stripped here; main turns an empty
// command line away earlier. `argc` and `argv` must outlive the application object, which keeps
// referring to them.
int RunDrawingProgram(int argc, char* argv[], const CliArgs& args, std::ostream& out, std::ostream& err) {
    // The sheet's text needs fonts, and fonts a GUI application; the offscreen platform needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // This has to happen before QGuiApplication is constructed, since that is when Qt picks
        // its platform plugin. A value the user has set is left alone.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    const CliArgs rest(args.begin() + 1, args.end());
    // main sends `mural` here only when MuralDrawsSheet says so; other mural runs get a plain
    // QCoreApplication there.
    if (args[0] == "mural") {
        return RunMuralCommand(rest, out, err);
    }
    return args[0] == "export" ? RunExportCommand(rest, out, err) : RunSheetCommand(rest, out, err);
}
