#pragma once
// A mural: one picture laid over C x R patterns side by side. The chosen part of the picture is
// sampled to one (32 C) x (32 R) box, the box is converted at once, and only then cut into 32 x 32
// tiles, so that colours (and diffused error) run on across every edge instead of restarting in
// each tile. Tiles are numbered in reading order, row 1 column 1 first.

#include "convert/Conversion.h"
#include "convert/PictureOptions.h"
#include "convert/PixelView.h"
#include "convert/RandomSource.h"
#include "palette/ColorSets.h"
#include "types/CellBox.h"
#include "types/PatternTable.h"

#include <string>
#include <vector>

// Tiles across and down, each 1..kMostMuralTiles.
struct MuralSize {
    int columns = 1;
    int rows = 1;
    int Tiles() const { return columns * rows; }
    bool operator==(const MuralSize&) const = default;
};
inline constexpr int kMostMuralTiles = 4;

// One player holds this many designs in the game: a larger mural needs more than one player's slots.
inline constexpr int kDesignsOfOnePlayer = 8;

bool IsMuralSize(const MuralSize& size);

// The box the picture is sampled to: 32 cells a tile each way.
BoxSize MuralBox(const MuralSize& size);

enum class MuralPaletteRule {
    Shared,   // every tile in the palette that fits the whole mural best
    EachTile, // each tile in the palette that fits that tile best; edges may show
    Chosen,   // every tile in the palette the user chose
};

struct MuralPalette {
    MuralPaletteRule rule = MuralPaletteRule::Shared;
    int chosen = 1; // for Chosen: 1..16
    bool operator==(const MuralPalette&) const = default;
};

// The largest rectangle of the mural's shape (C : R) in the middle of a width x height picture, in
// whole multiples of that shape, so that its cells are square; an odd margin puts its extra pixel on
// the right or at the bottom. For one tile it is MiddleSquare.
FrameRect MiddleOfShape(int width, int height, const MuralSize& size);

// The part of the picture the mural is made of: the whole picture, the middle of the mural's shape,
// or the chosen rectangle. Throws std::invalid_argument, saying why, when a chosen rectangle does
// not fit the picture, or when a mural of more than one tile would have fewer picture pixels than
// cells either way (it would only repeat pixels).
FrameRect MuralFrameOf(const PictureOptions& options, int width, int height, const MuralSize& size);

// Samples the mural's part of `picture` into a box of MuralBox(size), as the sampler does with the
// current sampling option. One tile is sampled exactly as a pattern is. Throws as MuralFrameOf does.
CellBox SampleMural(const PixelView& picture, bool stretchOption, const PictureOptions& options,
                    const MuralSize& size);

struct MuralTile {
    int row = 1; // 1..R
    int column = 1;
    int palette = 1;
    PatternTable pattern;
    double deltaE = 0.0; // the mean CIEDE2000 difference of the tile's cells from the box
};

struct Mural {
    MuralSize size;
    CellBox original;             // the sampled box
    MuralPalette rule;            // how the tiles' palettes were chosen
    int palette = 0;              // the shared or chosen palette; 0 when each tile has its own
    PaletteScores scores;         // each palette's score over the whole mural
    PaletteRank rank;             // ranked by those scores
    std::string bestText;         // "I think the most accurate palette would be B or S."
    std::vector<MuralTile> tiles; // reading order
    double deltaE = 0.0;          // the mean CIEDE2000 difference of all the mural's cells from the box

    const MuralTile& Tile(int row, int column) const;
};

// Converts the sampled box as the converter does, scored and ranked over the whole box, and cuts it
// into tiles, each in the palette `rule` gives it. With diffusion each palette used is diffused over
// the whole box once. Cells of a palette with no usable colour hold colour 15, as a pattern starts.
Mural ConvertMural(const CellBox& box, const MuralSize& size, const PalettesInForce& palettes,
                   const ConverterSettings& settings, const MuralPalette& rule, RandomSource& random);
