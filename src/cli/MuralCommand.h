#pragma once
// `tessellon-cli mural`: one picture over C x R patterns, converted at once and cut into tiles,
// printed as one JSON object; the tiles can be appended to a collection and drawn as one sheet.

#include "cli/CliCommands.h"
#include "cli/ConvertCommand.h"
#include "convert/Mural.h"

#include <optional>
#include <string>

struct MuralOptions {
    ConvertOptions convert; // PICTURE and the convert options
    MuralSize size;
    MuralPalette palette;
    std::optional<std::string> acs; // the collection file the tiles are appended to
    std::optional<std::string> name;
    std::optional<std::string> sheet; // the PDF
};

// "CxR" with C and R 1..4 each; nothing for anything else.
std::optional<MuralSize> ParseMuralSize(const std::string& text);

// The whole `mural` argument list. Nothing, with `error` set, when the arguments are bad.
std::optional<MuralOptions> ParseMuralOptions(const CliArgs& args, std::string& error);

// The picture taken in and sampled to the mural's box: one tile exactly as convert samples it, a
// larger mural from the whole decoded picture. Throws std::invalid_argument when the frame does not
// suit the mural, and std::exception with the decoder's description when the picture cannot be read.
CellBox MuralPictureBox(const MuralOptions& options);

// The box converted as the options say, in a fresh run's colour tables and generator.
Mural MuralOfBox(const CellBox& box, const MuralOptions& options);

// The JSON object the command prints, keys in the documented order, ending in a newline.
std::string MuralJson(const Mural& mural);

// Whether the arguments ask for a sheet, which needs a GUI application for its fonts.
bool MuralDrawsSheet(const CliArgs& args);
