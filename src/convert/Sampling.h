#pragma once
// The sampler: a picture of any size reduced to a box of cells (the 32 x 32 "Original" box, or a
// larger one), stretched by averaging point samples or area averages, or copied unscaled into the
// middle of a white box. Point sampling reads only the sample positions, so a large picture costs no
// more than a small one.

#include "convert/PictureOptions.h"
#include "convert/PixelView.h"
#include "types/CellBox.h"
#include "types/Surface.h"

#include <vector>

// The picture is stretched when it is larger than the box either way (strictly), or whenever
// "Stretch it" is selected; otherwise it is centred.
bool ShouldStretch(float pictureWidth, float pictureHeight, bool stretchOption, BoxSize box = {});

// The horizontal sample positions of target column x (0..columns - 1) of a picture `width` pixels
// wide, in single precision as the stretch steps them: always four.
std::vector<float> HorizontalSamplePositions(int width, int x, int columns = Surface::kSide);

// The vertical sample positions of target row y (0..rows - 1): the start rounded down, then steps of
// a quarter cell, so four or more.
std::vector<float> VerticalSamplePositions(int height, int y, int rows = Surface::kSide);

// Fills all 32 x 32 pixels of `box` with the floored average of each cell's point samples.
void StretchPicture(const PixelView& picture, Surface& box);

// The offsets at which a picture no larger than the box is centred in it, rounded down.
struct CentreOffsets {
    int x = 0;
    int y = 0;
    bool operator==(const CentreOffsets&) const = default;
};
CentreOffsets CentringOffsets(float pictureWidth, float pictureHeight, BoxSize box = {});

// Paints `box` white and copies the picture into it at the centring offsets.
void CentrePicture(const PixelView& picture, CellBox& box);

// Sizing and sampling: stretches or centres `picture` into `box`, every pixel of which is rewritten.
// A picture without pixels gives a white box.
void SamplePicture(const PixelView& picture, bool stretchOption, Surface& box);

// The same with the picture options: the frame chosen first (a framed region of at most 32 x 32
// pixels follows the tiny-picture option like a whole picture), then a stretch by point samples or
// by area averages. Default options give exactly the result above. Throws std::invalid_argument,
// saying why, when a chosen frame does not fit the picture.
void SamplePicture(const PixelView& picture, bool stretchOption, const PictureOptions& options, Surface& box);

// The sampler for a box of any size: the frame chosen first, then a picture larger than the box (or
// any, with "Stretch it") stretched by point samples or area averages, a smaller one centred.
// `box`'s own size is the one sampled to. The 32 x 32 SamplePicture above is this on a 32 x 32 box.
// Throws std::invalid_argument, saying why, when a chosen frame does not fit the picture.
void SampleCells(const PixelView& picture, bool stretchOption, const PictureOptions& options, CellBox& box);
