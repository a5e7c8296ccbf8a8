#pragma once
// "Error diffusion" for the closest-colour conversion: the cells are visited in serpentine order (left
// to right, then right to left on the next row), each takes the usable colour nearest to its value by
// the matching rule, and the difference, in linear light, is passed on to the cells not yet visited.
// A cell's value is clamped to the sRGB gamut before its colour is chosen, so the passed-on error
// never leaves the gamut. The score is measured from a step back (SoftenedView): cell by cell a
// diffused pattern is farther from the picture on purpose, and ranking palettes cell by cell would
// favour those whose mixes look worst.

#include "app/Module1.h"
#include "app/Surface.h"
#include "convert/PerceptualMatching.h"
#include "convert/PictureOptions.h"
#include "convert/SoftenedView.h"

enum class DiffusionKernel {
    FloydSteinberg,    // 7/16 ahead; 3/16, 5/16, 1/16 below
    SierraLite,        // 2/4 ahead; 1/4, 1/4 below
    JarvisJudiceNinke, // 12 neighbours over two rows, /48
};

// The kernel the option uses.
inline constexpr DiffusionKernel kDiffusionKernel = DiffusionKernel::FloydSteinberg;

// Palette p's result with diffusion. `softenedBox` is Soften(LinearCellsOf(box)); `labs` is p's
// colours in CIELAB, for matching perceptually.
PaletteChoice DiffuseError(const Module1& module, int palette, const Surface& box,
                           const LinearCells& softenedBox, Matching matching, const PerceptualPalette& labs,
                           DiffusionKernel kernel = kDiffusionKernel);
