/*
 * Converts one picture as a grid of patterns and reports the outcome as JSON, with a collection
 * file and a PDF sheet as optional extras. RunMuralCommand drives it: ParseMuralOptions reads the
 * arguments, MuralPictureBox samples the picture to one box of cells, MuralOfBox converts that
 * box, and the resulting Mural feeds the ACS records, the sheet and MuralJson in turn. The JSON
 * comes last, so it appears only when the files asked for have been written. Failures after
 * argument parsing end with status 1 and a message on `err`.
 */
#include "cli/MuralCommand.h"

#include "cli/CliErrors.h"
#include "cli/CliJson.h"
#include "cli/CliOptions.h"
#include "cli/PatternSource.h"
#include "cli/StandardStreams.h"
#include "collection/AcsFile.h"
#include "collection/MuralCollection.h"
#include "convert/QtGuiHeldPicture.h"
#include "convert/QtGuiPictureDecoder.h"
#include "dialogs/FileSuffix.h"
#include "mural/MuralSheetLayout.h"
#include "mural/QtGuiMuralSheet.h"
#include "sheet/QtGuiSheetPainter.h"
#include "types/PatternText.h"

#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <exception>
#include <stdexcept>
#include <vector>

const char* const kMuralUsage =
    "  tessellon-cli mural PICTURE --tiles CxR [--palette shared|each|P] [convert options]\n"
    "                      [--acs FILE --name NAME] [--sheet OUT.pdf]\n"
    "      Lays PICTURE over C x R patterns (each 1..4): the picture (or its --frame; middle\n"
    "      takes the largest centred rectangle of the mural's shape) is sampled to one box of\n"
    "      32 C x 32 R cells, converted at once, and cut into 32 x 32 tiles, so that colours\n"
    "      and diffusion run on across the edges. Prints one JSON object: columns, rows,\n"
    "      palette (the shared or chosen palette, null for each), best, runner_up and message\n"
    "      (the palettes that fit the whole mural best), scores (the 16 palettes' scores over\n"
    "      the whole mural, as convert's), original (the whole box, rows of\n"
    "      RRGGBB), tiles (in reading order: row, column, palette, pattern as 1024 hexadecimal\n"
    "      colour indices, delta_e) and delta_e (the mural's mean CIEDE2000 difference from\n"
    "      original). --tiles 1x1 is convert's conversion.\n"
    "      --palette   shared (default: every tile in the palette that fits the whole mural\n"
    "                  best), each (each tile its own best; edges may show) or a palette 1..16\n"
    "      the convert options: --fit, --colors, --method, --seed, --exclude, --frame,\n"
    "                  --sampling, --match, --dither, as for convert\n"
    "      --acs FILE  appends the tiles to the ACS file FILE (created when missing), named\n"
    "                  \"NAME r-c\" in reading order: all of them, or none when FILE has no room\n"
    "      --sheet OUT.pdf  writes the mural's sheet: an overview page, then a page a tile\n";

namespace {

int BadArguments(std::ostream& err, const std::string& why) {
    return ReportBadArguments(err, "mural", why, kMuralUsage);
}

// The two words are tried before the number, and only a number fills in the palette itself; for
// the other rules the conversion settles it.
std::optional<MuralPalette> ParseMuralPalette(const std::string& text) {
    if (text == "shared") {
        return MuralPalette{MuralPaletteRule::Shared};
    }
    if (text == "each") {
        return MuralPalette{MuralPaletteRule::EachTile};
    }
    if (const std::optional<int> palette = PaletteNumber(text)) {
        return MuralPalette{MuralPaletteRule::Chosen, *palette};
    }
    return std::nullopt;
}

// Reads one of the mural's own options; empty when it is fine, else why not.
std::string ApplyMuralOption(const std::string& option, const std::string& value, MuralOptions& options) {
    if (option == "--tiles") {
        const std::optional<MuralSize> size = ParseMuralSize(value);
        if (!size) {
            return "--tiles takes CxR, C and R each 1 to 4 (as 2x2), not '" + value + "'";
        }
        options.size = *size;
    } else if (option == "--palette") {
        const std::optional<MuralPalette> palette = ParseMuralPalette(value);
        if (!palette) {
            return "--palette takes shared, each or a palette from 1 to 16, not '" + value + "'";
        }
        options.palette = *palette;
    } else if (option == "--acs") {
        if (value == kStandardStream) {
            return "--acs writes FILE, which cannot be standard input";
        }
        options.acs = value;
    } else if (option == "--name") {
        options.name = value;
    } else {
        // Only --sheet is left by now, because the caller lets through just the names
        // IsMuralOption knows.
        if (!EndsWithIgnoringCase(value, ".pdf")) {
            return "--sheet OUT must end in .pdf";
        }
        options.sheet = value;
    }
    return {};
}

// Keep this list in step with ApplyMuralOption: a name added only here would fall into its last
// branch and be taken as the sheet's path.
bool IsMuralOption(const std::string& arg) {
    return arg == "--tiles" || arg == "--palette" || arg == "--acs" || arg == "--name" || arg == "--sheet";
}

std::string JsonTile(const MuralTile& tile) {
    std::string out = "{\"row\": " + std::to_string(tile.row) +
                      ", \"column\": " + std::to_string(tile.column) +
                      ", \"palette\": " + std::to_string(tile.palette) + ", \"pattern\": ";
    // The cells go out as one string with a digit per cell, not as nested arrays.
    AppendJsonString(out, PatternToHex(tile.pattern));
    out += ", \"delta_e\": " + JsonNumber(tile.deltaE) + "}";
    return out;
}

// The sheet's title: the name, or without --name the picture's file name without its suffix.
std::string SheetName(const MuralOptions& options) {
    if (options.name) {
        return *options.name;
    }
    if (options.convert.picture == kStandardStream) {
        return "Mural";
    }
    // completeBaseName drops only the last suffix, so `garden.final.png` gives the title
    // `garden.final`.
    return QFileInfo(QString::fromStdString(options.convert.picture)).completeBaseName().toStdString();
}

} // namespace

CellBox MuralPictureBox(const MuralOptions& options) {
    const ConvertOptions& convert = options.convert;
    // A single tile takes the sampling route shared with convert, which keeps `--tiles 1x1` equal
    // to that command. Larger murals decode all the pixels first, since the frame has to be fitted
    // to the mural's shape rather than to one square pattern.
    if (options.size.Tiles() == 1) {
        Surface box;
        TakePictureQuietly(convert.picture, convert, box);
        return CellBoxOf(box);
    }
    const QImage picture = DecodePictureQuietly(convert.picture);
    return SampleMural(ViewOf(picture), convert.stretch, convert.treatment, options.size);
}

Mural MuralOfBox(const CellBox& box, const MuralOptions& options) {
    // InForce is built from this object's members, so it is kept in a named local that lasts
    // through the conversion.
    const ConvertPalettes palettes(options.convert);
    // One generator serves the whole mural. With --seed its starting state is the same on every
    // run; without it the clock decides, and a method that draws random numbers may give another
    // result next time.
    MersenneRandom random(options.convert.seed ? *options.convert.seed : ClockSeed());
    return ConvertMural(box, options.size, palettes.InForce(), ConvertSettingsOf(options.convert),
                        options.palette, random);
}

std::optional<MuralSize> ParseMuralSize(const std::string& text) {
    // `2x3` splits at position 1 into `2` and `3`. For `2x` the second substr starts exactly at
    // the end of the text, which is allowed and gives an empty view instead of throwing.
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) {
        return std::nullopt;
    }
    const auto columns = ParseNumber<int>(std::string_view(text).substr(0, x), 1, kMostMuralTiles);
    const auto rows = ParseNumber<int>(std::string_view(text).substr(x + 1), 1, kMostMuralTiles);
    if (!columns || !rows) {
        return std::nullopt;
    }
    return MuralSize{*columns, *rows};
}

std::optional<MuralOptions> ParseMuralOptions(const CliArgs& args, std::string& error) {
    MuralOptions options;
    // options.size holds some value whether or not --tiles was given, so its presence has to be
    // noted separately.
    bool haveTiles = false;
    // Offered to ParseConvertOptions for the options it does not know itself. False with `why`
    // empty means the argument is not the mural's either; false with `why` set means it is, but
    // its value is missing or bad. Values are written straight into `options`, so a repeated
    // option replaces the earlier one.
    const auto own = [&](const CliArgs& list, std::size_t& i, std::string& why) {
        const std::string& arg = list[i];
        if (!IsMuralOption(arg)) {
            return false;
        }
        if (i + 1 >= list.size()) {
            why = arg + " needs a value";
            return false;
        }
        why = ApplyMuralOption(arg, list[i + 1], options);
        haveTiles = haveTiles || arg == "--tiles";
        i += 2;
        return why.empty();
    };
    std::optional<ConvertOptions> convert = ParseConvertOptions(args, error, own);
    if (!convert) {
        return std::nullopt;
    }
    // The lambda has filled the mural's own members during the parse; only the convert part is
    // still to be put in place.
    options.convert = std::move(*convert);
    if (!haveTiles) {
        // From here `error` doubles as the verdict, so it must still be empty after a successful
        // ParseConvertOptions. A --name without --acs is accepted, as it also titles the sheet.
        error = "--tiles CxR is missing";
    } else if (options.acs && !options.name) {
        error = "--acs needs --name, which names the tiles";
    }
    if (!error.empty()) {
        return std::nullopt;
    }
    return options;
}

std::string MuralJson(const Mural& mural) {
    std::string out = "{\n";
    out += "  \"columns\": " + std::to_string(mural.size.columns) + ",\n";
    out += "  \"rows\": " + std::to_string(mural.size.rows) + ",\n";
    // Palette 0 stands for no common palette, as when each tile has its own, and is printed as
    // null.
    out += "  \"palette\": " + (mural.palette == 0 ? std::string("null") : std::to_string(mural.palette)) +
           ",\n";
    out += "  \"best\": " + std::to_string(mural.rank.best) + ",\n";
    out += "  \"runner_up\": " + std::to_string(mural.rank.runnerUp) + ",\n";
    out += "  \"message\": ";
    AppendJsonString(out, mural.bestText);
    out += ",\n  \"scores\": ";
    // The callbacks append to the same string that AppendJsonArray is building, so each must write
    // exactly one value. Scores are numbered by palette from 1, which makes element 0 palette 1
    // and element 15 palette 16.
    AppendJsonArray(out, 16, [&](int i) { out += JsonNumber(mural.scores(i + 1)); });
    out += ",\n  \"original\": ";
    AppendJsonArray(out, mural.original.Size().rows,
                    [&](int y) { AppendJsonString(out, RrggbbRow(mural.original, y)); });
    out += ",\n  \"tiles\": ";
    AppendJsonArray(out, static_cast<int>(mural.tiles.size()),
                    [&](int t) { out += JsonTile(mural.tiles[static_cast<std::size_t>(t)]); });
    out += ",\n  \"delta_e\": " + JsonNumber(mural.deltaE) + "\n}\n";
    return out;
}

// Works on the raw command line with the command's name still in front, whereas ParseMuralOptions
// expects the list without it. No parsing is done, so the question can be answered before the
// application object is chosen.
bool MuralDrawsSheet(const CliArgs& args) {
    return !args.empty() && args[0] == "mural" &&
           std::find(args.begin(), args.end(), "--sheet") != args.end();
}

int RunMuralCommand(const CliArgs& args, std::ostream& out, std::ostream& err) {
    std::string error;
    std::optional<MuralOptions> options = ParseMuralOptions(args, error);
    if (!options) {
        return BadArguments(err, error);
    }
    const std::optional<std::string> readable = ReadablePath(options->convert.picture, err);
    if (!readable) {
        return 1;
    }
    // Has to come before the path is replaced below: SheetName compares the picture as typed with
    // the standard-input mark and otherwise takes the title from its file name.
    const std::string title = SheetName(*options);
    options->convert.picture = *readable;
    CellBox box;
    // Handlers are tried in order, so std::exception stays last; placed earlier it would also
    // catch std::invalid_argument, and a frame that does not suit the mural would lose its
    // `mural:` prefix.
    try {
        box = MuralPictureBox(*options);
    } catch (const PictureFileError& failure) {
        err << PictureFailureText(failure);
        return 1;
    } catch (const std::invalid_argument& badFrame) {
        ReportError(err, std::string("mural: ") + badFrame.what());
        return 1;
    } catch (const std::exception& failure) {
        ReportError(err, failure.what());
        return 1;
    }
    const Mural mural = MuralOfBox(box, *options);
    // The collection first: one without room for every tile is left as it is, and then nothing is
    // written at all.
    if (options->acs) {
        // The name is present whenever --acs is, because ParseMuralOptions refuses one without the
        // other.
        const std::vector<PatternRecord> tiles = MuralRecords(mural, *options->name);
        // Words the refusal from the number of free records and the number needed, one for each
        // tile: a 2x3 mural needs six.
        const auto noRoom = [&](int freeRecords) {
            return MuralRoomProblem(freeRecords, mural.size.Tiles());
        };
        if (const std::optional<std::string> failure = AppendAcsRecords(*options->acs, tiles, noRoom)) {
            ReportError(err, *failure);
            return 1;
        }
    }
    if (options->sheet) {
        SheetOptions sheet;
        sheet.paper = PaperForLocale(PaperLocale());
        // The colour tables are built again from the same options MuralOfBox used, so the sheet is
        // drawn in the colours the tiles were converted to.
        const MuralSheetLayout layout = LayOutMuralSheet(mural, ConvertPalettes(options->convert).colors,
                                                         options->convert.colors, title, sheet);
        // Failing here ends the command without JSON, but tiles appended above stay in the
        // collection.
        if (const auto failure = SaveBytes(MuralSheetPdf(layout), *options->sheet)) {
            ReportFileError(err, *options->sheet, "cannot write it: " + *failure);
            return 1;
        }
    }
    out << MuralJson(mural);
    return 0;
}
