#pragma once
// Which part of a picture becomes the pattern. The frame is a view into the picture's own pixels, so
// framing copies nothing; the framed region is then sampled like a whole picture.

#include "convert/PictureOptions.h"
#include "convert/PixelView.h"

#include <string>

// The largest square in the middle of a width x height picture; an odd margin puts its extra pixel
// on the right or at the bottom.
FrameRect MiddleSquare(int width, int height);

// Empty when `frame` lies inside a width x height picture and has at least one pixel; otherwise a
// sentence saying what is wrong, for the user.
std::string FrameProblem(const FrameRect& frame, int width, int height);

// The region of `picture` that `options` frame. Throws std::invalid_argument with FrameProblem's
// sentence when a chosen square does not fit the picture (or none was chosen).
FrameRect FrameOf(const PictureOptions& options, int width, int height);

// The pixels of `frame` inside `picture`, which it must fit.
PixelView FramedView(const PixelView& picture, const FrameRect& frame);
