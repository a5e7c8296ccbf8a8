#pragma once
// Error diffusion that cannot turn into confetti. The classic diffusion (ErrorDiffusion.h) passes the
// whole error on in linear light; where a palette lacks the picture's hue that error piles up until
// only a far colour can pay it back, and the picture fills with specks of colours it does not hold.
// Here only a share of the error (the strength) is passed on, what a cell carries is capped, and a
// cell may take only a colour near its own undiffused colour: one within the nearest colour's
// CIEDE2000 difference plus a margin. The error is measured in CIELAB unless told otherwise, and the
// cells are visited in serpentine order.

#include "convert/ErrorDiffusion.h"
#include "convert/PerceptualMatching.h"
#include "palette/ColorSets.h"
#include "types/CellBox.h"

// Where the error is measured and carried.
enum class DiffusionSpace {
    Lab,         // CIELAB; the cap is a CIELAB distance
    LinearLight, // linear-light sRGB components; the cap in hundredths of their distance
};

// The defaults are the "Medium" strength. They were chosen on photographs with bench/picture_quality,
// the palettes ranked by their diffused patterns from a step back: error carried in linear light came
// nearer to the photographs than in CIELAB, with fewer colour runs; a tighter cap or margin speckles
// less but smooths less, looser ones let the far colours back in.
struct SafeDiffusion {
    double strength = 0.75; // the share of each cell's error passed on, 0..1
    double cap = 20.0;      // the most error a cell carries
    double margin = 10.0;   // how much farther than the nearest colour a cell's colour may be (CIEDE2000)
    double relativeMargin = 0.0; // ... plus this share of the nearest colour's own difference
    DiffusionKernel kernel = DiffusionKernel::FloydSteinberg;
    bool serpentine = true; // rows alternately left to right and right to left; else all left to right
    DiffusionSpace space = DiffusionSpace::LinearLight;
};

// The diffusion at a strength of 0..100 in percent (PictureOptions::ditherStrength). Below Medium the
// cap and the margin shrink with the share, so that a lighter diffusion also reaches less far and
// costs fewer runs; at 0 every cell takes its nearest colour.
SafeDiffusion SafeDiffusionAt(int strength);

// Palette `palette`'s pattern of the box whose cells are `cells` (CellLabsOf) over `size`, cell (x, y)
// at y * columns + x; 0 in every cell when the palette has no usable colour. With strength 0 every
// cell takes its nearest colour by CIEDE2000, as perceptual matching does.
CellIndices DiffuseSafely(const CellLabs& cells, BoxSize size, const PerceptualPalette& palette,
                          const SafeDiffusion& settings);
