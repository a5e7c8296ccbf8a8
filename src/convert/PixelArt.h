#pragma once
// "Pixel art": a sprite or pixel-art picture taken cell for art pixel instead of averaged. The art's
// own grid is found first (the largest k for which the picture, after an offset of less than k, is
// made of k x k blocks of one colour, inside a border of one colour and allowing JPEG noise), each
// block reduced to one colour, and the art pixels placed in the box: art no larger than the box
// follows the tiny-picture option (centred unchanged, or enlarged by nearest art pixel), larger art
// is reduced by nearest art pixel.

#include "convert/PictureOptions.h"
#include "convert/PixelView.h"
#include "types/CellBox.h"

#include <optional>
#include <vector>

// Where the art pixels lie: blocks of `size` x `size` pixels, the first with its top-left corner at
// (left, top), `columns` x `rows` of them over the whole picture. A block cut by the picture's edge
// counts when more than half of it is inside (so the first corner may lie outside the picture).
struct PixelGrid {
    int size = 1;
    int left = 0;
    int top = 0;
    int columns = 0;
    int rows = 0;
    std::optional<PackedColor> border; // the one colour round the art, when there is one
    bool operator==(const PixelGrid&) const = default;
};

// The art's grid; nothing when the picture is not made of blocks of at least 2 x 2 pixels.
std::optional<PixelGrid> FindPixelGrid(const PixelView& picture);

// One colour per art pixel, rows from the top.
struct ArtPixels {
    int columns = 0;
    int rows = 0;
    std::vector<PackedColor> colors;
    std::optional<PackedColor> border;
    PackedColor At(int x, int y) const {
        return colors[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns) +
                      static_cast<std::size_t>(x)];
    }
};

// Each block of `grid` reduced to the mean of its inner pixels (its edge pixels, where JPEG rings,
// left out when it is at least 3 pixels a side), rounded.
ArtPixels ReduceToArtPixels(const PixelView& picture, const PixelGrid& grid);

// The art's own grid, or every pixel an art pixel when none is found.
ArtPixels ArtPixelsOf(const PixelView& picture);

// Places `art` in `box`: centred (the margin in the art's border colour, white without one) when it
// fits and "Stretch it" is not chosen, otherwise stretched or reduced to the box by nearest art pixel.
void PlaceArtPixels(const ArtPixels& art, bool stretchOption, CellBox& box);
