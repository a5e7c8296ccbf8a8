#pragma once
// Samples a large GIF while its first image is decoded row by row: a walk of the file's blocks and
// an LZW decoder of its own, composing each row as Qt's GIF reader composes the first frame (the
// screen around a smaller frame filled with the background or transparency, the transparent
// colour read as white). Anything Qt's reader handles in its own way (an interlaced frame, a frame
// off the screen, a damaged code stream, a file that ends inside a block) is left to the full
// decode, which also says what is wrong.

#include "convert/RowSink.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>

// One box per request, read from `file` at its start; nothing when the reader leaves the file to the
// full decode (also for a picture of fewer than `fewestPixels` pixels).
std::optional<StreamedPicture> StreamGif(std::FILE* file, std::span<const SamplingRequest> requests,
                                         std::uint64_t fewestPixels = 0);
