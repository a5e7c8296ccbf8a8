#pragma once
// Samples a large still WebP while libwebp's incremental decoder decodes it from the open file,
// with the output Qt's WebP reader asks for. The decoder writes its rows into one buffer the
// picture's size, which is only reserved: the rows already sampled are handed back to the system
// as the decoder moves on, so that only the rows in work are ever in memory. Animations, and
// anything the decoder stops at, are left to the full decode.

#include "convert/RowSink.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <span>

// One box per request, or nothing when the file is not a WebP this reader takes.
std::optional<StreamedPicture> StreamWebpFile(const QString& path, std::span<const SamplingRequest> requests,
                                              std::uint64_t fewestPixels = 0);
