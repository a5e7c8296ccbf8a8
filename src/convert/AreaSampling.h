#pragma once
// "Area average": each cell of the box is the exact mean of the picture area it covers, pixels
// cut by its edges weighted by the part inside, averaged in linear light (sRGB decoded, averaged,
// encoded back) so that fine black-and-white detail turns the mid grey the eye sees. Pixels are read
// over white, as the point sampling reads them.

#include "convert/PixelView.h"
#include "types/CellBox.h"
#include "types/Surface.h"

// Fills every cell of `box`; the picture must have pixels.
void AreaAveragePicture(const PixelView& picture, CellBox& box);
void AreaAveragePicture(const PixelView& picture, Surface& box);
