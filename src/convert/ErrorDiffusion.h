#pragma once
// "Error diffusion" for the closest-colour conversion: the cells are visited in serpentine order (left
// to right, then right to left on the next row), each takes the usable colour nearest to its value by
// the matching rule, and the difference, in linear light, is passed on to the cells not yet visited.
// A cell's value is clamped to the sRGB gamut before its colour is chosen, so the passed-on error
// never leaves the gamut.
//
// Diffusion changes the pattern, not which palette fits the picture: palettes are scored and ranked
// as without it. Scored cell by cell a diffused pattern is farther from the picture on purpose, and
// the palettes it would rank first are those whose mixes look worst; scored from a step back
// (SoftenedView) the first are those that mix colours they lack out of far ones, in speckles.

#include "convert/PerceptualMatching.h"
#include "convert/PictureOptions.h"
#include "palette/ColorSets.h"
#include "types/CellBox.h"
#include "types/Surface.h"

#include <span>

enum class DiffusionKernel {
    FloydSteinberg,    // 7/16 ahead; 3/16, 5/16, 1/16 below
    SierraLite,        // 2/4 ahead; 1/4, 1/4 below
    JarvisJudiceNinke, // 12 neighbours over two rows, /48
    Atkinson,          // 1/8 to each of six neighbours: only three quarters of the error passed on
};

// The kernel the option uses. The others are measured against it (bench/picture_quality): Atkinson
// speckles least with a palette that lacks a colour, but a flat field loses the quarter of its error
// that it drops, so a grey between black and white comes out much too light.
inline constexpr DiffusionKernel kDiffusionKernel = DiffusionKernel::FloydSteinberg;

// One share of a kernel: the cell `dx` ahead in the direction of travel and `dy` rows down.
struct DiffusionWeight {
    int dx;
    int dy;
    float share;
};
std::span<const DiffusionWeight> DiffusionWeightsOf(DiffusionKernel kernel);

// Palette p's pattern with diffusion (0 in every cell when p has no usable colour). `labs` is p's
// colours in CIELAB, for matching perceptually.
PatternIndices DiffuseError(const PalettesInForce& palettes, int palette, const Surface& box,
                            Matching matching, const PerceptualPalette& labs,
                            DiffusionKernel kernel = kDiffusionKernel);

// The same over a box of any size, cell (x, y) at y * columns + x: one serpentine pass over the
// whole box, so the error flows on across what will be tile edges. On a 32 x 32 box it is the
// pattern above.
CellIndices DiffuseError(const PalettesInForce& palettes, int palette, const CellBox& box, Matching matching,
                         const PerceptualPalette& labs, DiffusionKernel kernel = kDiffusionKernel);
