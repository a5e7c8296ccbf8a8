#pragma once
// The converter: a sampled box into all 16 palettes, by nearest usable colour (with the matching and
// dithering choices) or by a speckled random mix of the two nearest. The box is the 32 x 32 "Original"
// or a larger one of any size, converted at once. Plain functions: everything they read is an
// argument, and they change nothing but what they return.

#include "convert/ConversionResult.h"
#include "convert/PerceptualMatching.h"
#include "convert/PictureOptions.h"
#include "convert/RandomSource.h"
#include "palette/ColorSets.h"
#include "types/CellBox.h"
#include "types/Surface.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

enum class ConversionMethod {
    Closest,  // "Closest Color"
    Speckled, // "Semi-Random (Speckly)"
};

// How the box is converted. Matching and dithering act on the closest-colour conversion only.
struct ConverterSettings {
    ConversionMethod method = ConversionMethod::Closest;
    Matching matching = Matching::RgbDistance;
    Dithering dithering = Dithering::None;
    int cleanup = 0; // PictureOptions::cleanup, for either method
    int ditherStrength = kDefaultDitherStrength;
    DiffusionForm diffusionForm = DiffusionForm::Safe;
};

// The converter's part of the picture options.
ConverterSettings ConverterSettingsOf(ConversionMethod method, const PictureOptions& options);

// Called as each palette is finished, with the result so far (palettes not yet reached hold their
// starting cells), so that a window can show that palette at once.
using PaletteFinished = std::function<void(int palette, const ConversionResult& soFar)>;

// Converts `box` as `settings` say. `start` is what the cells of a palette with no usable colour
// keep (StartingConversion(), or the conversion shown before). The speckled conversion draws one
// number from `random` for every cell, palette by palette, rows then columns; the closest one draws
// none.
ConversionResult ConvertBox(const Surface& box, const PalettesInForce& palettes,
                            const ConverterSettings& settings, RandomSource& random,
                            const ConvertedTable& start, const PaletteFinished& finished = {});

// The closest-colour conversion. Perceptual scores are sums of CIEDE2000 differences over the cells
// (lower is better, ranked as RGB ones); RGB scores are the root of the summed squared distances.
// With error diffusion a palette is scored by its diffused pattern as it looks from a step back:
// pattern and box softened alike (SoftenedView.h), then compared cell by cell by the matching rule.
// The safe diffusion keeps every cell near its own colour, so the palette ranked first is the one
// whose mixes stand for the picture best, not one that mixes what it lacks out of far colours. The
// classic diffusion keeps the score of the nearest colours.
ConversionResult ConvertClosest(const Surface& box, const PalettesInForce& palettes, Matching matching,
                                Dithering dithering, const ConvertedTable& start,
                                const PaletteFinished& finished = {});

// The same with the clean-up too (the settings' method is not read).
ConversionResult ConvertClosest(const Surface& box, const PalettesInForce& palettes,
                                const ConverterSettings& settings, const ConvertedTable& start,
                                const PaletteFinished& finished = {});

// The speckled conversion, scored by the root of the summed squared distances of the colours taken.
ConversionResult ConvertSpeckled(const Surface& box, const PalettesInForce& palettes, RandomSource& random,
                                 const ConvertedTable& start, const PaletteFinished& finished = {});

// A box of any size converted into all 16 palettes.
struct BoxConversion {
    BoxSize size;
    std::array<CellIndices, 16> indices;   // by palette - 1; 0 where the palette has no usable colour
    PaletteScores scores;                  // over the whole box
    std::vector<PaletteScores> tileScores; // over each whole 32 x 32 tile, in reading order
    PaletteRank rank;
    std::string bestText;

    // Palette p's colour indices, cell (x, y) at y * size.columns + x.
    const CellIndices& Indices(int palette) const;
};

// Converts `box` as ConvertBox does, the scores and the ranking taken over the whole box: every cell
// counts alike, wherever its tile. The speckled conversion draws one number for every cell of the
// box, palette by palette, rows then columns. On a 32 x 32 box its patterns, scores and ranking are
// ConvertBox's.
BoxConversion ConvertCells(const CellBox& box, const PalettesInForce& palettes,
                           const ConverterSettings& settings, RandomSource& random);

// Palette p's pattern of `box` as ConvertCells converts it without the clean-up (`converted`),
// cleaned up of runs shorter than `shortestRun` (none for 0): the pattern ConvertCells gives with the
// clean-up, bit for bit. `cells` is CellLabsOf(box). The clean-up changes no score, so a caller that
// needs the patterns of a few palettes only converts all 16 without it and cleans up those few.
CellIndices CleanedUpPattern(const CellBox& box, const CellLabs& cells, const PalettesInForce& palettes,
                             int palette, int shortestRun, CellIndices converted);

// Larger than any distance of two colours (441.67), so the first usable colour always replaces it.
constexpr double kNoColorDistance = 500.0;
