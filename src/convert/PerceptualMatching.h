#pragma once
// "Perceptual" matching: each cell takes the usable colour with the smallest CIEDE2000 difference,
// and a palette's score is the sum of those differences. Every colour is put into CIELAB once per
// palette and every cell once per conversion.

#include "convert/CieDe2000.h"
#include "palette/ColorSets.h"
#include "types/CellBox.h"
#include "types/Surface.h"

#include <array>
#include <cstdint>
#include <vector>

inline constexpr int kPatternCells = 32 * 32; // cell i at row i / 32 + 1, column i % 32 + 1

// What a cell adds to a perceptual score when its palette has no usable colour: more than any
// difference of two colours.
inline constexpr double kNoColorDeltaE = 500.0;

// One palette's usable colours in index order, in CIELAB, side by side.
struct PerceptualPalette {
    LabLanes lanes{};
    std::array<int, 16> indices{}; // the colour index at each position
    int count = 0;
};
PerceptualPalette PerceptualPaletteOf(const PalettesInForce& palettes, int palette);

// The cells of the box in CIELAB, cell (x, y) at y * columns + x.
using CellLabs = std::vector<LabOne>;
CellLabs CellLabsOf(const Surface& box);
CellLabs CellLabsOf(const CellBox& box);

// Colour indices of a 32 x 32 pattern, and of a box of any size (cell (x, y) at y * columns + x).
using PatternIndices = std::array<std::int16_t, kPatternCells>;
using CellIndices = std::vector<std::int16_t>;

// One palette's result: the colour index of every cell (0 where the palette has no usable colour, so
// that the cell keeps what it held), the palette's score over the box and over each of its whole
// 32 x 32 tiles in reading order.
struct PaletteChoice {
    CellIndices index;
    double score = 0.0;
    std::vector<double> tileScores;
};

// `cells` are those of a box of `size`.
PaletteChoice MatchPerceptually(const CellLabs& cells, const PerceptualPalette& palette, BoxSize size = {});
