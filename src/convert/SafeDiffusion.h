#pragma once
// Error diffusion that cannot turn into confetti. The classic diffusion (ErrorDiffusion.h) passes the
// whole error on in linear light; where a palette lacks the picture's hue that error piles up until
// only a far colour can pay it back, and the picture fills with specks of colours it does not hold.
// Here the error is measured in CIELAB, only a share of it (the strength) is passed on, what a cell
// carries is capped, and a cell may take only a colour near its own undiffused colour: one within
// the nearest colour's CIEDE2000 difference plus a margin. The cells are visited in serpentine order
// and the error is spread by Floyd-Steinberg's weights, as in the classic form.

#include "convert/PerceptualMatching.h"
#include "palette/ColorSets.h"
#include "types/CellBox.h"

// The cap and margin were chosen on photographs with bench/picture_quality: tighter ones speckle
// less but smooth less, looser ones let the far colours back in.
struct SafeDiffusion {
    double strength = 0.75; // the share of each cell's error passed on, 0..1
    double cap = 20.0;      // the most error a cell carries, as a CIELAB distance
    double margin = 10.0;   // how much farther than the nearest colour a cell's colour may be (CIEDE2000)
};

// Palette `palette`'s pattern of the box whose cells are `cells` (CellLabsOf) over `size`, cell (x, y)
// at y * columns + x; 0 in every cell when the palette has no usable colour. With strength 0 every
// cell takes its nearest colour by CIEDE2000, as perceptual matching does.
CellIndices DiffuseSafely(const CellLabs& cells, BoxSize size, const PerceptualPalette& palette,
                          const SafeDiffusion& settings);
