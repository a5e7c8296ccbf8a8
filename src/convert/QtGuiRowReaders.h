#pragma once
// The row readers, one per format that can be sampled while it is decoded row by row: each takes a
// large picture (one stretched whatever the option) from its open file, keeps only what the
// sampling needs, and gives the box that sampling Qt's full decode gives, bit for bit. A file a
// reader cannot read that exactly (a layout it does not handle, anything wrong with it) is left to
// the full decode, which also says what is wrong.

#include "convert/RowSink.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <span>

// The picture's boxes, one per request in their order, or nothing when no row reader takes the file:
// also when a request needs the whole picture at once (pixel art), or the picture has fewer than
// `fewestPixels` pixels (the caller then decodes it whole to look at it as the full decode does).
// Throws PictureFileError, as the full decode does and in its words, when a header claims a
// picture over the limits.
std::optional<StreamedPicture> StreamPictureFile(const QString& path,
                                                 std::span<const SamplingRequest> requests,
                                                 std::uint64_t fewestPixels = 0);

// Whether the row readers can make the box `request` asks for.
bool Streamable(const SamplingRequest& request);
