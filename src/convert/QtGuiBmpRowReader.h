#pragma once
// Samples a large uncompressed BMP (1 to 32 bits a pixel, rows bottom-up or top-down, bit fields)
// by reading only the rows the sampling needs, where they lie in the file. The rows are decoded by
// Qt's own BMP reader, a batch at a time, as a small BMP of the same headers and colours holding
// just those rows, so each pixel is what Qt's full decode makes of it, bit for bit.
//
// A run-length coded BMP (RLE8, RLE4) is read once from its start, its rows made as Qt's reader
// makes them (BmpRunLengthRows) and coloured with the colours Qt gives each index (Qt's decode of a
// one-row BMP of the same headers holding every index); its rows come bottom-up, which an area
// average takes too. An old OS/2 header, or anything unusual, is left to the full decode.

#include "convert/RowSink.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>

// The boxes of the picture in `file`, or nothing when this reader does not take it. Throws
// std::runtime_error with the size sentence when the header claims a picture over the limits.
std::optional<StreamedPicture> StreamBmpFile(std::FILE* file, std::span<const SamplingRequest> requests,
                                             std::uint64_t fewestPixels = 0);
