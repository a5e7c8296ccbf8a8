#pragma once
// Stretches a large JPEG photo into the 32 x 32 box while decoding only the rows the stretch
// samples: the rest of the file is still entropy-decoded, so a damaged file is noticed as in a full
// decode, but its pixels are never formed. The decoder settings are those of Qt's JPEG reader, so
// the box is the one a full decode gives, bit for bit.

#include "types/Surface.h"

#include <QString>
#include <optional>

struct JpegStretch {
    int width = 0;
    int height = 0;
    Surface box; // the stretched picture
};

// The picture stretched, or nothing when the file is not one this reader takes: not a JPEG, one
// that would be centred, CMYK or YCCK, arithmetic-coded, turned by its Exif orientation, over the
// decoder's allocation limit or the picture size limit, or one the decoder reports anything wrong
// with. The caller then
// decodes it in full, which also gives the decoder's own description of what is wrong.
std::optional<JpegStretch> StretchJpegFile(const QString& path);
