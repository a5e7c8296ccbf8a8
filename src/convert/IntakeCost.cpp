#include "convert/IntakeCost.h"

namespace {

// Milliseconds per million pixels, whole process, measured on photographs of 12 megapixels with fine
// detail: the decoding and sampling of the rows, as the row readers take the formats.
double FullDecodePace(PictureFormat format) {
    switch (format) {
    case PictureFormat::Jpeg:
        return 6.0;
    case PictureFormat::Png:
        return 32.0; // a plain picture compresses better and decodes faster
    case PictureFormat::Bmp:
        return 7.0;
    case PictureFormat::Gif:
        return 9.0;
    case PictureFormat::WebP:
        return 10.0; // lossy; a lossless file takes about twice as long
    case PictureFormat::Tiff:
        return 12.0; // LZW; an uncompressed file is far quicker
    case PictureFormat::Ico:
    case PictureFormat::Other:
        break;
    }
    return 10.0;
}

// A stretched JPEG is entropy-decoded whole but only its sampled rows are formed.
constexpr double kJpegStretchPace = 4.0;
// Reading every pixel for a frame or the area average, on top of decoding them.
constexpr double kWholePicturePace = 4.0;

} // namespace

double ExpectedIntakeMilliseconds(const PictureHeader& header, bool readsWholePicture) {
    const double megapixels = static_cast<double>(header.width) * static_cast<double>(header.height) / 1e6;
    if (header.format == PictureFormat::Jpeg && !readsWholePicture) {
        return megapixels * kJpegStretchPace;
    }
    return megapixels * (FullDecodePace(header.format) + (readsWholePicture ? kWholePicturePace : 0.0));
}

bool IntakeTakesLong(const PictureHeader& header, bool readsWholePicture) {
    return ExpectedIntakeMilliseconds(header, readsWholePicture) > kLongIntakeMilliseconds;
}
