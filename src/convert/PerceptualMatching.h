#pragma once
// "Perceptual" matching: each cell takes the usable colour with the smallest CIEDE2000 difference,
// and a palette's score is the sum of those differences. Every colour is put into CIELAB once per
// palette and every cell once per conversion.

#include "convert/CieDe2000.h"
#include "palette/ColorSets.h"
#include "types/Surface.h"

#include <array>
#include <cstdint>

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

// The cells of the box in CIELAB.
using CellLabs = std::array<LabOne, kPatternCells>;
CellLabs CellLabsOf(const Surface& box);

// One palette's result: the colour index of every cell (0 where the palette has no usable colour, so
// that the cell keeps what it held) and the palette's score.
using PatternIndices = std::array<std::int16_t, kPatternCells>;
struct PaletteChoice {
    PatternIndices index{};
    double score = 0.0;
};

PaletteChoice MatchPerceptually(const CellLabs& cells, const PerceptualPalette& palette);
