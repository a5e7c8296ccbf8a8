#include "cli/ConvertCommand.h"

#include "app/PatternText.h"
#include "app/StartUp.h"
#include "cli/CliErrors.h"
#include "cli/CliJson.h"
#include "cli/CliOptions.h"
#include "convert/Conversion.h"
#include "convert/QtGuiHeldPicture.h"

#include <QImage>
#include <QString>
#include <charconv>
#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

const char* const kConvertUsage =
    "  tessellon-cli convert PICTURE [--fit center|stretch]\n"
    "                        [--colors community|vendricks-new|orvanes|vendricks-old]\n"
    "                        [--method closest|speckly] [--seed N] [--exclude P:C]...\n"
    "      Takes PICTURE in (JPEG, BMP, GIF, ICO, PNG, ...), samples it to 32 x 32 as the main\n"
    "      window does and converts it into all 16 palettes. Prints one JSON object: width and\n"
    "      height of the picture, original (32 rows of 32 RRGGBB colours), patterns (16 texts of\n"
    "      1024 hexadecimal colour indices, rows from the top), scores (the 16 palette errors,\n"
    "      lower is better), best, runner_up and message (the two most accurate palettes).\n"
    "      --fit       how a picture of at most 32 x 32 pixels is treated (default center);\n"
    "                  larger pictures are always stretched\n"
    "      --colors    the colour set (default vendricks-new)\n"
    "      --method    nearest colour, or the speckled mix of the two nearest (default closest)\n"
    "      --seed N    makes speckly runs repeat (default: the clock)\n"
    "      --exclude P:C  keeps colour C (1..15) of palette P (1..16) out of the conversion;\n"
    "                  repeatable\n";

namespace {

constexpr const char* kPictureFailure =
    "Something isn't right with the file name, file itself, or clipboard data.";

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

// A whole decimal number within [low, high]; nothing for anything else.
template <typename Int> std::optional<Int> ParseNumber(std::string_view text, Int low, Int high) {
    Int value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || value < low ||
        value > high) {
        return std::nullopt;
    }
    return value;
}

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

// Reads the value of one option into `options`; false when the value is not one it takes.
bool ApplyOption(const std::string& name, const std::string& value, ConvertOptions& options) {
    if (name == "--fit") {
        if (value != "center" && value != "stretch") {
            return false;
        }
        options.stretch = value == "stretch";
        return true;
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
        if (value != "closest" && value != "speckly") {
            return false;
        }
        options.method = value == "speckly" ? ConvertMethod::Speckly : ConvertMethod::Closest;
        return true;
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

bool IsConvertOption(const std::string& arg) {
    return arg == "--fit" || arg == "--colors" || arg == "--method" || arg == "--seed" || arg == "--exclude";
}

template <typename Each> void AppendJsonArray(std::string& out, int count, Each each) {
    out += '[';
    for (int i = 0; i < count; ++i) {
        out += i == 0 ? "\n    " : ",\n    ";
        each(i);
    }
    out += "\n  ]";
}

std::string OriginalRow(const Surface& box, int y) {
    std::string row;
    for (int x = 0; x < Surface::kSide; ++x) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%06X", static_cast<unsigned>(RrggbbFromPacked(box.Pixel(x, y))));
        row += hex;
    }
    return row;
}

std::string RoundTripNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// While it lives, what the decoders print themselves ("libpng error: ...") goes nowhere, so that
// stderr carries only the command's own messages; their errors still come back as exceptions.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) {
            dup2(null, STDERR_FILENO);
        }
        if (null >= 0) {
            close(null);
        }
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

HeldPicture TakeQuietly(const std::string& path) {
    const QuietStderr quiet;
    return TakePictureFile(QString::fromStdString(path));
}

} // namespace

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
    const std::string& value = args[i + 1];
    if (!ApplyOption(name, value, options)) {
        error = "bad value '" + value + "' for " + name;
        return false;
    }
    i += 2;
    return true;
}

std::optional<ConvertOptions> ParseConvertOptions(const CliArgs& args, std::string& error) {
    ConvertOptions options;
    bool havePicture = false;
    OptionsGiven given({"--exclude"});
    for (std::size_t i = 0; i < args.size();) {
        if (const std::optional<std::string> repeated = given.Repeated(args[i])) {
            error = *repeated;
            return std::nullopt;
        }
        if (ParseConvertOption(args, i, options, error)) {
            continue;
        }
        if (!error.empty()) {
            return std::nullopt;
        }
        const std::string& arg = args[i];
        if (arg.size() > 1 && arg[0] == '-') {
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

PatternTable ConvertResult::Pattern(int palette) const {
    PatternTable pattern;
    for (int r = 1; r <= 32; ++r) {
        for (int c = 1; c <= 32; ++c) {
            pattern(r, c) = converted(r, c, palette);
        }
    }
    return pattern;
}

ConvertResult ConvertPicture(const std::string& path, const ConvertOptions& options) {
    const HeldPicture picture = TakeQuietly(path);

    // A fresh run of the main window: its start-up, then the chosen set, exclusions and option.
    Module1 module;
    MainWindowModel main;
    RunStartUp(module, main, std::make_unique<MersenneRandom>(options.seed ? *options.seed : ClockSeed()));
    SelectColorSet(module, main, options.colors);
    for (const ColorExclusion& exclusion : options.exclusions) {
        module.ColorValid(exclusion.color, exclusion.palette) = 0;
    }
    main.StretchSmallPictures = options.stretch;
    picture.Sample(main.StretchSmallPictures, main.Original);
    if (options.method == ConvertMethod::Speckly) {
        ConvertSpeckled(module, main);
    } else {
        ConvertClosest(module, main);
    }

    ConvertResult result;
    result.width = picture.Width();
    result.height = picture.Height();
    result.original = main.Original;
    result.converted = main.Converted;
    result.scores = main.PaletteError;
    result.rank = RankPalettes(main.PaletteError);
    result.message = main.BestText;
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
    AppendJsonArray(out, 16, [&](int i) { AppendJsonString(out, PatternToHex(result.Pattern(i + 1))); });
    out += ",\n  \"scores\": ";
    AppendJsonArray(out, 16, [&](int i) { out += RoundTripNumber(result.scores(i + 1)); });
    out += ",\n  \"best\": " + std::to_string(result.rank.best) + ",\n";
    out += "  \"runner_up\": " + std::to_string(result.rank.runnerUp) + ",\n";
    out += "  \"message\": ";
    AppendJsonString(out, result.message);
    out += "\n}\n";
    return out;
}

std::string PictureFailureText(const std::string& description) {
    return "tessellon-cli: " + std::string(kPictureFailure) + "\ntessellon-cli: " + description + "\n";
}

int RunConvertCommand(const CliArgs& args, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<ConvertOptions> options = ParseConvertOptions(args, error);
    if (!options) {
        return ReportBadArguments(err, "convert", error, kConvertUsage);
    }
    std::string json;
    try {
        json = ConvertResultJson(ConvertPicture(options->picture, *options));
    } catch (const std::exception& failure) {
        err << PictureFailureText(failure.what());
        return 1;
    }
    out << json;
    return 0;
}
