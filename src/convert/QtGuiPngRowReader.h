#pragma once
// Samples a large PNG while libpng decodes it row by row from its file, with the transforms Qt's PNG
// reader asks of libpng, each row brought to 32-bit ARGB as Qt converts the whole picture, so the box
// is the one Qt's full decode gives, bit for bit. An interlaced picture is read pass by pass, each
// pass's pixels handed to the sampling as they come (an area average gathers the rows that come in
// pieces until they are whole); one whose area sums would hold too much is left to the full decode.

#include "convert/RowSink.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>

// The boxes of the picture in `file` (open at its start), or nothing when this reader does not take
// it (not a large picture, anything wrong with it): the caller then decodes it in full. Throws
// std::runtime_error with the size sentence when the header claims a picture over the limits.
std::optional<StreamedPicture> StreamPngFile(std::FILE* file, std::span<const SamplingRequest> requests,
                                             std::uint64_t fewestPixels = 0);
