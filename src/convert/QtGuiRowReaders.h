#pragma once
// The row readers, one per format that can be sampled while it is decoded row by row: each takes a
// large picture (one stretched whatever the option) from its open file, keeps only what the
// sampling needs, and gives the box that sampling Qt's full decode gives, bit for bit. A file a
// reader cannot read that exactly (a layout it does not handle, anything wrong with it) is left to
// the full decode, which also says what is wrong.

#include "convert/RowSink.h"

#include <QString>
#include <optional>
#include <span>

// The picture's boxes, one per request in their order, or nothing when no row reader takes the file.
std::optional<StreamedPicture> StreamPictureFile(const QString& path,
                                                 std::span<const SamplingRequest> requests);
