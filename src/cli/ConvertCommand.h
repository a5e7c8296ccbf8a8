#pragma once
// `tessellon-cli convert`: a picture taken in, sampled and converted exactly as the main window does,
// written as one JSON object. The option parsing and the conversion are shared with `acs add --from`.

#include "cli/CliCommands.h"
#include "convert/Conversion.h"
#include "convert/ConversionResult.h"
#include "convert/PaletteRanking.h"
#include "convert/PictureOptions.h"
#include "convert/QtGuiHeldPicture.h"
#include "palette/ColorSets.h"
#include "types/CellBox.h"
#include "types/PatternTable.h"
#include "types/Surface.h"
#include "types/Table.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

enum class ConvertMethod { Closest, Speckly };

struct ColorExclusion {
    int palette = 0; // 1..16
    int color = 0;   // 1..15
    bool operator==(const ColorExclusion&) const = default;
};

struct ConvertOptions {
    std::string picture;                     // the picture file
    bool stretch = false;                    // --fit stretch ("Stretch it"); center by default
    ColorSet colors = ColorSet::VendrickNew; // --colors
    ConvertMethod method = ConvertMethod::Closest;
    std::optional<std::uint32_t> seed;      // --seed; the clock when absent
    std::vector<ColorExclusion> exclusions; // --exclude P:C, repeatable
    PictureOptions treatment;               // --frame, --sampling, --match, --dither(-strength), --cleanup
};

// Reads the option at args[i] (with its value) into `options` and moves i past it. Returns false
// when args[i] is not one of the options above (i unchanged, error empty) or when its value is bad
// (error says why).
bool ParseConvertOption(const CliArgs& args, std::size_t& i, ConvertOptions& options, std::string& error);

// A command's own option at args[i]: true when it took it (and moved i past it), false when args[i]
// is not one (error empty) or its value is bad (error says why).
using OtherOption = std::function<bool(const CliArgs& args, std::size_t& i, std::string& error)>;

// The whole `convert` argument list: one PICTURE and the options in any order, and those `other`
// takes for a command that adds its own. Nothing, with `error` set, when the arguments are bad.
std::optional<ConvertOptions> ParseConvertOptions(const CliArgs& args, std::string& error,
                                                  const OtherOption& other = {});

// The colour set the options choose, with their exclusions, as a fresh run of the program holds it.
struct ConvertPalettes {
    explicit ConvertPalettes(const ConvertOptions& options);
    ColorTables colors;
    ColorValidTable valid;
    PalettesInForce InForce() const { return {colors, valid}; }
};

// The converter's settings the options give.
ConverterSettings ConvertSettingsOf(const ConvertOptions& options);

// Takes the picture in and samples it with the options at once, as the main window does: a picture
// the options read whole is decoded only once. What the decoders print themselves is kept off
// stderr. Throws std::exception with the decoder's description, or with a sentence saying that a
// frame does not fit the picture.
HeldPicture TakePictureQuietly(const std::string& path, const ConvertOptions& options, Surface& box);

// All the picture's pixels, the decoders kept quiet alike. Throws as DecodePictureFile does.
QImage DecodePictureQuietly(const std::string& path);

// Row y of `box` as RRGGBB colours, upper-case, with nothing between them.
std::string RrggbbRow(const CellBox& box, int y);

// The conversion's result (its bestText is the JSON's message) with what the command adds to it.
struct ConvertResult : ConversionResult {
    int width = 0; // the picture's size in pixels
    int height = 0;
    Surface original;     // the "Original" box after sampling
    PaletteScores deltaE; // each pattern's mean CIEDE2000 difference from `original`
};

// The picture source, the sampler and the converter, as a fresh run of the program would use them:
// the chosen colour set with the exclusions, every cell starting at colour 15, the generator seeded
// once. Throws PictureFileError, naming `path` and the reason, when the picture cannot be taken in.
// Needs a QGuiApplication (tessellon-cli makes one).
ConvertResult ConvertPicture(const std::string& path, const ConvertOptions& options);

// The JSON object the command prints, keys in the documented order, ending in a newline.
std::string ConvertResultJson(const ConvertResult& result);

class PictureFileError;

// The line a picture that cannot be taken in puts on stderr: "tessellon-cli: PATH: WHY".
std::string PictureFailureText(const PictureFileError& failure);

// Palette `palette`'s result of converting the picture at `path` ("-" for standard input); nothing,
// with PictureFailureText on `err`, when the picture cannot be taken in.
std::optional<PatternTable> PicturePattern(const std::string& path, const ConvertOptions& options,
                                           int palette, std::ostream& err);
