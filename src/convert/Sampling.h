#pragma once
// Reducing a picture of any size to the 32 x 32 "Original" box: stretched by averaging point samples,
// or copied unscaled into the middle of a white box. Only the sample positions are read, so a large
// picture costs no more than a small one.

#include "convert/PictureOptions.h"
#include "convert/PixelView.h"
#include "types/Surface.h"

#include <vector>

// The picture is stretched when it is larger than 32 pixels either way (strictly), or whenever
// "Stretch it" is selected; otherwise it is centred.
bool ShouldStretch(float pictureWidth, float pictureHeight, bool stretchOption);

// The horizontal sample positions of target column x (0..31) of a picture `width` pixels wide, in
// single precision as the stretch steps them: always four.
std::vector<float> HorizontalSamplePositions(int width, int x);

// The vertical sample positions of target row y (0..31): the start rounded down, then steps of a
// quarter cell, so four or more.
std::vector<float> VerticalSamplePositions(int height, int y);

// Fills all 32 x 32 pixels of `box` with the floored average of each cell's point samples.
void StretchPicture(const PixelView& picture, Surface& box);

// The offsets at which a picture of at most 32 x 32 pixels is centred, rounded down.
struct CentreOffsets {
    int x = 0;
    int y = 0;
    bool operator==(const CentreOffsets&) const = default;
};
CentreOffsets CentringOffsets(float pictureWidth, float pictureHeight);

// Paints `box` white and copies the picture into it at the centring offsets.
void CentrePicture(const PixelView& picture, Surface& box);

// Sizing and sampling: stretches or centres `picture` into `box`, every pixel of which is rewritten.
// A picture without pixels gives a white box.
void SamplePicture(const PixelView& picture, bool stretchOption, Surface& box);

// The same with the picture options: the frame chosen first (a framed region of at most 32 x 32
// pixels follows the tiny-picture option like a whole picture), then a stretch by point samples or
// by area averages. Default options give exactly the result above. Throws std::invalid_argument,
// saying why, when a chosen frame does not fit the picture.
void SamplePicture(const PixelView& picture, bool stretchOption, const PictureOptions& options, Surface& box);
