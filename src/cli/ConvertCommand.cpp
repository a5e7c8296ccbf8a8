/*
 * Takes one picture from command-line words to printed JSON. ParseConvertOptions fills a
 * ConvertOptions through ParseConvertOption and ApplyOption; ConvertPicture samples the file into
 * a Surface, converts that into 16 palettes and measures the outcome, and ConvertResultJson writes
 * it as text. PicturePattern takes the same path but keeps a single palette's pattern. Both entry
 * points send the path through ReadablePath first, as ConvertPicture expects a real file. Calls to
 * ConvertPicture may overlap on several threads: each has its own surface, palettes and random
 * source, and of the state defined here they share only QuietStderr's, which a mutex guards.
 */
#include "cli/ConvertCommand.h"

#include "cli/CliErrors.h"
#include "cli/CliJson.h"
#include "cli/CliOptions.h"
#include "cli/StandardStreams.h"
#include "convert/Conversion.h"
#include "convert/PatternDifference.h"
#include "convert/QtGuiHeldPicture.h"
#include "convert/QtGuiPictureDecoder.h"
#include "convert/RandomSource.h"
#include "convert/RowRunCount.h"
#include "types/PatternText.h"

#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <unistd.h>

// The words and ranges told here are enforced by the name tables and ParseNumber limits below, and
// the JSON keys are written by ConvertResultJson, so a change there belongs here too.
const char* const kConvertUsage =
    "  tessellon-cli convert PICTURE [--fit center|stretch]\n"
    "                        [--colors community|vendricks-new|orvanes|vendricks-old]\n"
    "                        [--method closest|speckly] [--seed N] [--exclude P:C]...\n"
    "                        [--frame whole|middle|X,Y,W,H] [--sampling points|area|pixel-art]\n"
    "                        [--match rgb|perceptual] [--dither none|diffusion]\n"
    "                        [--dither-strength 0..100] [--cleanup N]\n"
    "      Takes PICTURE in (JPEG, PNG, BMP, GIF, ICO, WebP, TIFF; - reads it from standard\n"
    "      input), samples it to 32 x 32 as the main window does and converts it into all 16\n"
    "      palettes. Prints one JSON object: width and height of the picture, original (32\n"
    "      rows of 32 RRGGBB colours), patterns (16 texts of 1024 hexadecimal colour indices,\n"
    "      rows from the top), scores (the 16 palette errors, lower is better), best, runner_up\n"
    "      and message (the two most accurate palettes), delta_e (each pattern's mean CIEDE2000\n"
    "      difference from original, in every mode) and runs (each pattern's number of colour\n"
    "      runs along its rows: the work of entering it).\n"
    "      --fit       how a picture of at most 32 x 32 pixels is treated (default center);\n"
    "                  larger pictures are always stretched\n"
    "      --colors    the colour set (default vendricks-new)\n"
    "      --method    nearest colour, or the speckled mix of the two nearest (default closest)\n"
    "      --seed N    makes speckly runs repeat (default: the clock)\n"
    "      --exclude P:C  keeps colour C (1..15) of palette P (1..16) out of the conversion;\n"
    "                  repeatable\n"
    "      --frame     the part of the picture to convert: whole (default), middle (the\n"
    "                  largest centred square) or X,Y,W,H in picture pixels\n"
    "      --sampling  points (default: the mean of 16 points a cell), area (the mean of\n"
    "                  every pixel a cell covers, in linear light) or pixel-art (one cell for\n"
    "                  each pixel of the art's own grid, centred or enlarged as --fit says)\n"
    "      --match     rgb (default: RGB distance) or perceptual (CIEDE2000), for cells and\n"
    "                  scores; closest only\n"
    "      --dither    none (default) or diffusion (serpentine error diffusion); closest only\n"
    "      --dither-strength  the share of each cell's error diffusion passes on, in percent\n"
    "                  (default 75), in CIELAB with the error capped and only colours near\n"
    "                  each cell's own; the palettes are ranked by how near their diffused\n"
    "                  patterns look from a step back\n"
    "      --cleanup N cleans up stray cells after conversion, and merges runs shorter than N\n"
    "                  cells along a row, for at most 3 % more difference (0, the default: off;\n"
    "                  1: stray cells only; up to 32)\n";

namespace {

struct NamedColorSet {
    const char* name;
    ColorSet set;
};
constexpr NamedColorSet kColorSetNames[] = {
    {"community", ColorSet::Community},
    {"vendricks-new", ColorSet::VendrickNew},
    {"orvanes", ColorSet::Orvane},
    {"vendricks-old", ColorSet::VendrickOld},
};

// Cuts "3:5" at the first colon into palette 3 and colour 5. Colours start at 1, so "3:0" is
// refused, and "3:5:6" fails because "5:6" is not a whole number.
std::optional<ColorExclusion> ParseExclusion(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const auto palette = ParseNumber<int>(text.substr(0, colon), 1, 16);
    const auto color = ParseNumber<int>(text.substr(colon + 1), 1, 15);
    if (!palette || !color) {
        return std::nullopt;
    }
    return ColorExclusion{*palette, *color};
}

// X,Y,W,H: four whole numbers, the size at least 1 by 1; whether it fits is known only with the picture.
std::optional<FrameRect> ParseFrame(std::string_view text) {
    int values[4];
    for (int n = 0; n < 4; ++n) {
        // The last number has no comma to look for and takes all that is left. With "1,2,3,4,5"
        // that is "4,5", which ParseNumber refuses, so a fifth number is an error.
        const auto comma = n < 3 ? text.find(',') : text.size();
        if (comma == std::string_view::npos) {
            return std::nullopt;
        }
        const auto value = ParseNumber<int>(text.substr(0, comma), n < 2 ? 0 : 1, INT32_MAX);
        if (!value) {
            return std::nullopt;
        }
        values[n] = *value;
        // Drops the number and its comma: "10,20,300,200" becomes "20,300,200". The min matters in
        // the last round, where no comma follows and comma + 1 lies past the end.
        text.remove_prefix(std::min(text.size(), comma + 1));
    }
    return FrameRect{values[0], values[1], values[2], values[3]};
}

// One of two words for an option with two choices.
template <typename Choice>
bool ApplyChoice(const std::string& value, const char* first, const char* second, Choice& choice,
                 Choice ifFirst, Choice ifSecond) {
    if (value != first && value != second) {
        return false;
    }
    choice = value == first ? ifFirst : ifSecond;
    return true;
}

// One of the words of an option with more choices.
template <typename Choice> struct NamedChoice {
    const char* name;
    Choice choice;
};
template <typename Choice, std::size_t N>
bool ApplyNamedChoice(const std::string& value, const NamedChoice<Choice> (&named)[N], Choice& choice) {
    for (const NamedChoice<Choice>& each : named) {
        if (value == each.name) {
            choice = each.choice;
            return true;
        }
    }
    return false;
}

constexpr NamedChoice<Sampling> kSamplingNames[] = {
    {"points", Sampling::SamplePoints}, {"area", Sampling::AreaAverage}, {"pixel-art", Sampling::PixelArt}};

// Reads the value of one option into `options`; false when the value is not one it takes.
bool ApplyOption(const std::string& name, const std::string& value, ConvertOptions& options) {
    // Expects a name that IsConvertOption has accepted, for whatever matches none of the tests
    // below is read as --exclude. A new option therefore needs its test here as well as its name
    // there.
    if (name == "--fit") {
        return ApplyChoice(value, "center", "stretch", options.stretch, false, true);
    }
    if (name == "--colors") {
        for (const NamedColorSet& named : kColorSetNames) {
            if (value == named.name) {
                options.colors = named.set;
                return true;
            }
        }
        return false;
    }
    if (name == "--method") {
        return ApplyChoice(value, "closest", "speckly", options.method, ConvertMethod::Closest,
                           ConvertMethod::Speckly);
    }
    PictureOptions& picture = options.treatment;
    if (name == "--frame") {
        if (value == "whole" || value == "middle") {
            picture.framing = value == "whole" ? Framing::WholePicture : Framing::MiddleSquare;
            picture.chosen.reset();
            return true;
        }
        // A frame in numbers is kept in `chosen` and framing follows it; the two words above clear
        // `chosen` so that the fields agree. Text that does not parse sets the whole picture and
        // returns false.
        picture.chosen = ParseFrame(value);
        picture.framing = picture.chosen ? Framing::ChosenSquare : Framing::WholePicture;
        return picture.chosen.has_value();
    }
    if (name == "--sampling") {
        return ApplyNamedChoice(value, kSamplingNames, picture.sampling);
    }
    if (name == "--dither-strength") {
        const std::optional<int> strength = ParseNumber<int>(value, 0, kFullDitherStrength);
        picture.ditherStrength = strength.value_or(picture.ditherStrength);
        return strength.has_value();
    }
    if (name == "--cleanup") {
        const std::optional<int> shortestRun = ParseNumber<int>(value, 0, 32);
        picture.cleanup = shortestRun.value_or(picture.cleanup);
        return shortestRun.has_value();
    }
    if (name == "--match") {
        return ApplyChoice(value, "rgb", "perceptual", picture.matching, Matching::RgbDistance,
                           Matching::Perceptual);
    }
    if (name == "--dither") {
        return ApplyChoice(value, "none", "diffusion", picture.dithering, Dithering::None,
                           Dithering::ErrorDiffusion);
    }
    if (name == "--seed") {
        options.seed = ParseNumber<std::uint32_t>(value, 0, UINT32_MAX);
        return options.seed.has_value();
    }
    const auto exclusion = ParseExclusion(value); // --exclude
    if (exclusion) {
        options.exclusions.push_back(*exclusion);
    }
    return exclusion.has_value();
}

// What each option takes, for the message when its value is not one of them.
struct ValueRule {
    const char* option;
    const char* takes;
};
constexpr ValueRule kValueRules[] = {
    {"--fit", "center or stretch"},
    {"--colors", "community, vendricks-new, orvanes or vendricks-old"},
    {"--method", "closest or speckly"},
    {"--seed", "a whole number from 0 to 4294967295"},
    {"--exclude", "P:C, a palette 1..16 and one of its colours 1..15"},
    {"--frame", "whole, middle or X,Y,W,H"},
    {"--sampling", "points or area"},
    {"--match", "rgb or perceptual"},
    {"--dither", "none or diffusion"},
};

// Quotes the option's rule, as in "--fit takes center or stretch, not 'wide'". An option without a
// row in kValueRules gets the plain wording, as in "bad value '40' for --cleanup".
std::string BadValue(const std::string& name, const std::string& value) {
    for (const ValueRule& rule : kValueRules) {
        if (name == rule.option) {
            return name + " takes " + rule.takes + ", not '" + value + "'";
        }
    }
    return "bad value '" + value + "' for " + name;
}

bool IsConvertOption(const std::string& arg) {
    return arg == "--fit" || arg == "--colors" || arg == "--method" || arg == "--seed" ||
           arg == "--exclude" || arg == "--frame" || arg == "--sampling" || arg == "--match" ||
           arg == "--dither" || arg == "--dither-strength" || arg == "--cleanup";
}

std::string OriginalRow(const Surface& box, int y) {
    return RrggbbRow(CellBoxOf(box), y);
}

// While it lives, what the decoders print themselves ("libpng error: ...") goes nowhere, so that
// stderr carries only the command's own messages; their errors still come back as exceptions.
// Pictures are taken in on several threads at once, so stderr is turned away by the first one in
// and given back by the last one out.
class QuietStderr {
public:
    QuietStderr() {
        // The lock covers the count and the switch together, so a second thread cannot go on to
        // decode before the first has turned stderr away.
        const std::lock_guard lock(mutex_);
        if (users_++ > 0) {
            return;
        }
        // Text already buffered belongs to the real stderr and has to leave before the descriptor
        // changes.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        // Switches only when both descriptors are there: without a saved copy stderr could not be
        // given back, so it then stays as it is.
        if (saved_ >= 0 && null >= 0) {
            dup2(null, STDERR_FILENO);
        }
        if (null >= 0) {
            close(null);
        }
    }
    ~QuietStderr() {
        const std::lock_guard lock(mutex_);
        if (--users_ > 0) {
            return;
        }
        // What the decoders left in the buffer must still go to /dev/null, before the real stderr
        // returns.
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    // Static because the stderr descriptor belongs to the whole process. users_ counts the living
    // guards, and saved_ holds the copy of the real stderr while there are some, or -1 when it
    // could not be copied. Both are touched only under mutex_.
    static inline std::mutex mutex_;
    static inline int users_ = 0;
    static inline int saved_ = -1;
};

} // namespace

// Fills `box` with the sampled cells and returns the held picture, whose size ConvertPicture
// reports. A standard exception from taking the picture in leaves as a PictureFileError, so
// callers can name the file. The guard lasts until the return or throw; a message for stderr has
// to wait until then or it is lost.
HeldPicture TakePictureQuietly(const std::string& path, const ConvertOptions& options, Surface& box) {
    const QuietStderr quiet;
    try {
        return TakePictureFile(QString::fromStdString(path), options.stretch, options.treatment, box,
                               PixelArtLook::Skip);
    } catch (const PictureFileError&) {
        throw;
    } catch (const std::exception& failure) {
        // A square that does not fit, say: a fault of this picture all the same.
        throw PictureFileError(path, failure.what());
    }
}

QImage DecodePictureQuietly(const std::string& path) {
    const QuietStderr quiet;
    return DecodePictureFile(QString::fromStdString(path));
}

std::string RrggbbRow(const CellBox& box, int y) {
    std::string row;
    for (int x = 0; x < box.Size().columns; ++x) {
        char hex[8];
        // Padding to six digits keeps the cells in step: pure blue is "0000FF", and a row of 32
        // columns comes to 192 characters.
        std::snprintf(hex, sizeof hex, "%06X", static_cast<unsigned>(RrggbbFromPacked(box.Cell(x, y))));
        row += hex;
    }
    return row;
}

ConvertPalettes::ConvertPalettes(const ConvertOptions& options) {
    ChooseColorSet(colors, options.colors);
    // -1 leaves a colour in play and 0 takes it out. The table is indexed colour first, the
    // reverse of the option's P:C, so `--exclude 3:5` clears valid(5, 3).
    valid.Fill(-1);
    for (const ColorExclusion& exclusion : options.exclusions) {
        valid(exclusion.color, exclusion.palette) = 0;
    }
}

ConverterSettings ConvertSettingsOf(const ConvertOptions& options) {
    const ConversionMethod method =
        options.method == ConvertMethod::Speckly ? ConversionMethod::Speckled : ConversionMethod::Closest;
    return ConverterSettingsOf(method, options.treatment);
}

// Has three outcomes: true, with i moved past the option and its value; false with an empty error,
// when args[i] is no convert option and the caller may try it otherwise; false with an error, when
// the value is missing or bad. In both false cases i stays where it was.
bool ParseConvertOption(const CliArgs& args, std::size_t& i, ConvertOptions& options, std::string& error) {
    error.clear();
    if (i >= args.size() || !IsConvertOption(args[i])) {
        return false;
    }
    const std::string& name = args[i];
    if (i + 1 >= args.size()) {
        error = name + " needs a value";
        return false;
    }
    // The next word is the value whatever it looks like: `--fit --seed` complains about the value
    // '--seed' and does not read it as an option.
    const std::string& value = args[i + 1];
    if (!ApplyOption(name, value, options)) {
        error = BadValue(name, value);
        return false;
    }
    i += 2;
    return true;
}

// Goes through the words from left to right, each round taking an option with its value, the "--"
// or the one PICTURE. The first mistake ends it, with nothing returned and `error` telling why.
std::optional<ConvertOptions> ParseConvertOptions(const CliArgs& args, std::string& error,
                                                  const OtherOption& other) {
    ConvertOptions options;
    bool havePicture = false;
    OptionsGiven given({"--exclude"});
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size();) {
        if (!optionsEnded && args[i] == kEndOfOptions) {
            optionsEnded = true;
            ++i;
            continue;
        }
        if (!optionsEnded) {
            if (const std::optional<std::string> repeated = given.Repeated(args[i])) {
                error = *repeated;
                return std::nullopt;
            }
            // `other` lets a calling command add options of its own. It is asked only when the
            // word is no convert option, and when it returns true it must have moved i forward, or
            // the loop would meet the same word again.
            if (ParseConvertOption(args, i, options, error) ||
                (error.empty() && other && other(args, i, error))) {
                continue;
            }
            if (!error.empty()) {
                return std::nullopt;
            }
        }
        // The word left here is an operand or an option nobody took. A lone "-" is an operand, and
        // so is "-a.jpg" once "--" has passed.
        const std::string& arg = args[i];
        if (!optionsEnded && LooksLikeOption(arg)) {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
        if (havePicture) {
            error = "only one PICTURE may be given";
            return std::nullopt;
        }
        options.picture = arg;
        havePicture = true;
        ++i;
    }
    if (!havePicture) {
        error = "no PICTURE given";
        return std::nullopt;
    }
    return options;
}

ConvertResult ConvertPicture(const std::string& path, const ConvertOptions& options) {
    Surface box;
    const HeldPicture picture = TakePictureQuietly(path, options, box);

    const ConvertPalettes palettes(options);
    // A given seed makes speckly runs repeat. Seed 0 counts as given, because the test is on the
    // optional and not on the number in it.
    MersenneRandom random(options.seed ? *options.seed : ClockSeed());
    const ConversionResult conversion =
        ConvertBox(box, palettes.InForce(), ConvertSettingsOf(options), random, StartingConversion());

    ConvertResult result;
    // Fills the inherited part in one go; whatever is not set below comes from here.
    static_cast<ConversionResult&>(result) = conversion;
    result.width = picture.Width();
    result.height = picture.Height();
    result.original = box;
    // Measured against the sampled cells, not the full picture, so it tells what the conversion
    // changed and leaves the sampling out.
    result.deltaE = MeanPatternDifferences(palettes.colors, box, conversion.converted);
    return result;
}

std::string ConvertResultJson(const ConvertResult& result) {
    std::string out = "{\n";
    out += "  \"width\": " + std::to_string(result.width) + ",\n";
    out += "  \"height\": " + std::to_string(result.height) + ",\n";
    out += "  \"original\": ";
    AppendJsonArray(out, Surface::kSide,
                    [&](int y) { AppendJsonString(out, OriginalRow(result.original, y)); });
    out += ",\n  \"patterns\": ";
    // Array items count from 0 but palettes from 1, so item i is palette i + 1. The scores,
    // delta_e and runs arrays below keep the same order, so one index reads all four for a
    // palette.
    AppendJsonArray(out, 16, [&](int i) { AppendJsonString(out, PatternToHex(result.Pattern(i + 1))); });
    out += ",\n  \"scores\": ";
    AppendJsonArray(out, 16, [&](int i) { out += JsonNumber(result.scores(i + 1)); });
    out += ",\n  \"best\": " + std::to_string(result.rank.best) + ",\n";
    out += "  \"runner_up\": " + std::to_string(result.rank.runnerUp) + ",\n";
    out += "  \"message\": ";
    AppendJsonString(out, result.bestText);
    out += ",\n  \"delta_e\": ";
    AppendJsonArray(out, 16, [&](int i) { out += JsonNumber(result.deltaE(i + 1)); });
    out += ",\n  \"runs\": ";
    AppendJsonArray(out, 16, [&](int i) { out += std::to_string(RowRunCount(result.Pattern(i + 1))); });
    out += "\n}\n";
    return out;
}

std::string PictureFailureText(const PictureFileError& failure) {
    return ErrorLine(ShownFileName(failure.Path()) + ": " + failure.Reason());
}

std::optional<PatternTable> PicturePattern(const std::string& path, const ConvertOptions& options,
                                           int palette, std::ostream& err) {
    // The path may be "-" for standard input, so it is exchanged for a file that ConvertPicture
    // can open. Nothing here means the picture cannot be read, and no further message is added.
    const std::optional<std::string> readable = ReadablePath(path, err);
    if (!readable) {
        return std::nullopt;
    }
    try {
        return ConvertPicture(*readable, options).Pattern(palette);
    } catch (const PictureFileError& failure) {
        // This text already has the prefix and the newline, so it goes out as it is and not
        // through ReportError.
        err << PictureFailureText(failure);
        return std::nullopt;
    } catch (const std::exception& failure) {
        ReportError(err, failure.what());
        return std::nullopt;
    }
}

int RunConvertCommand(const CliArgs& args, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<ConvertOptions> options = ParseConvertOptions(args, error);
    if (!options) {
        return ReportBadArguments(err, "convert", error, kConvertUsage);
    }
    const std::optional<std::string> readable = ReadablePath(options->picture, err);
    if (!readable) {
        return 1;
    }
    // The whole JSON text is made before writing starts, so a picture that fails leaves `out`
    // untouched and the command ends with status 1.
    std::string json;
    try {
        json = ConvertResultJson(ConvertPicture(*readable, *options));
    } catch (const PictureFileError& failure) {
        err << PictureFailureText(failure);
        return 1;
    } catch (const std::exception& failure) {
        ReportError(err, failure.what());
        return 1;
    }
    out << json;
    return 0;
}
