#pragma once
// "Area average": each of the 32 x 32 cells is the exact mean of the picture area it covers, pixels
// cut by its edges weighted by the part inside, averaged in linear light (sRGB decoded, averaged,
// encoded back) so that fine black-and-white detail turns the mid grey the eye sees. Pixels are read
// over white, as the point sampling reads them.

#include "convert/PixelView.h"
#include "types/Surface.h"

// Fills all 32 x 32 pixels of `box`; the picture must have pixels.
void AreaAveragePicture(const PixelView& picture, Surface& box);
