#pragma once
// Samples a large JPEG photo while decoding only the rows (and, for a frame, the columns) the
// sampling reads: the rest of the file is still entropy-decoded, so a damaged file is noticed as in
// a full decode, but its pixels are never formed, and an area average sums each row as it comes.
// The decoder settings are those of Qt's JPEG reader, so the box is the one a full decode gives,
// bit for bit.

#include "convert/RowSink.h"
#include "types/Surface.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The picture's boxes, one per request in their order, or nothing when the file is not one this
// reader takes: not a JPEG, one that would be centred, CMYK or YCCK, arithmetic-coded, turned by its
// Exif orientation, or one the decoder reports anything wrong with (the caller then decodes it in
// full, which also gives the decoder's own description of what is wrong); also nothing when
// a chosen frame does not fit the picture (the full decode says so). A picture over the size limit,
// or whose full decode would pass the allocation limit, is refused here at once: throws
// std::runtime_error with the full decode's sentence.
// Nothing, too, for a picture of fewer than `fewestPixels` pixels.
std::optional<StreamedPicture> StreamJpegFile(const QString& path, std::span<const SamplingRequest> requests,
                                              std::uint64_t fewestPixels = 0);

// The message for a JPEG whose full decode would need more memory than the allocation limit: its
// pixels as Qt's reader keeps them and, for a file of several scans (progressive), the decoder's
// buffers of every block's coefficients. Read from the header alone, before any scan is decoded;
// nothing when it fits or `bytes` hold no JPEG header. A decode of more than 64 MB is worth a walk
// of the file first: one cut short is refused then, in TruncationOf's words, before it is decoded.
std::optional<std::string> JpegMemoryRefusal(std::span<const std::uint8_t> bytes);
