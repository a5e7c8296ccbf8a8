#pragma once
// Samples a large still WebP while it is decoded from the open file, with the output Qt's WebP
// reader asks for. A lossless picture is decoded by our own lossless decoder, which holds a few
// megabytes whatever the picture's size (libwebp's keeps all of the picture). A lossy one is decoded
// by libwebp's incremental decoder into buffers the picture's size that are only reserved (its
// pixels, or for a stretch that reads few rows its planes, of which only those rows are made into
// pixels): what is already sampled is handed back to the system as the decoder moves on, so that
// only the rows in work are ever in memory. Animations, and anything either decoder stops at, are
// left to the full decode.

#include "convert/RowSink.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <span>

// One box per request, or nothing when the file is not a WebP this reader takes.
std::optional<StreamedPicture> StreamWebpFile(const QString& path, std::span<const SamplingRequest> requests,
                                              std::uint64_t fewestPixels = 0);
