#pragma once
// A pattern as it looks from a step back: each cell blurred with its neighbours by a Gaussian of one
// cell (in linear light), so that a diffused mix of two colours reads as the colour it stands for.
// It measures how well a diffused pattern stands for the picture, against the box softened alike
// (cell by cell such a pattern is farther from it on purpose). The conversion scores and ranks the
// safe diffusion's patterns by it (SafeDiffusion.h); the classic diffusion's keep the score of their
// nearest colours.

#include "convert/PictureOptions.h"
#include "types/CellBox.h"
#include "types/Surface.h"

#include <array>
#include <vector>

// Linear-light components of the 32 x 32 cells, cell i at x = i % 32, y = i / 32.
struct LinearCells {
    std::array<float, 1024> red{}, green{}, blue{};
};
LinearCells LinearCellsOf(const Surface& box);

// The Gaussian of standard deviation one cell, out to three cells; at the edges the weights of the
// cells that exist are renormalised.
LinearCells Soften(const LinearCells& cells);

// The score of `pattern` against `box`, both softened first: by RGB distance the root of the summed
// squares (components encoded back to sRGB, unrounded), perceptually the sum of CIEDE2000 differences.
double SoftenedScore(const LinearCells& softenedBox, const LinearCells& pattern, Matching matching);

// The same for a box of any size, cell (x, y) at y * size.columns + x.
struct LinearBox {
    BoxSize size;
    std::vector<float> red, green, blue;
};
LinearBox LinearBoxOf(const CellBox& box);
LinearBox Soften(const LinearBox& cells);

// Each cell's difference between two softened boxes of one size: by RGB distance its square
// (components encoded back to sRGB, unrounded), perceptually its CIEDE2000 difference.
std::vector<double> CellDifferences(const LinearBox& one, const LinearBox& two, Matching matching);
