#pragma once
// Samples a large TIFF while libtiff decodes it a strip or a row of tiles at a time, with the
// conversions Qt's TIFF reader makes: RGB through libtiff's RGBA reading, palette, grey and 16-bit
// RGB rows through the pixel formats Qt gives them. Layouts Qt reads otherwise (alpha, CMYK, YCbCr,
// one bit, a turned picture) are left to the full decode.

#include "convert/RowSink.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <span>

// One box per request, or nothing when the file is not a TIFF this reader takes, is not large enough
// to be stretched (or has fewer than `fewestPixels` pixels), or anything goes wrong while reading it.
std::optional<StreamedPicture> StreamTiffFile(const QString& path, std::span<const SamplingRequest> requests,
                                              std::uint64_t fewestPixels = 0);
