#include "convert/QtGuiPictureDecoder.h"

#include <QImageReader>
#include <stdexcept>

namespace {

// Photos of 100 megapixels decode (400 MB as ARGB); Qt's default limit is 128 MB.
constexpr int kAllocationLimitMb = 1024;

// RGB32 is ARGB32 with every alpha 255, so a decoded photo is used as it is, without a second copy.
QImage ToViewableFormat(QImage image) {
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_RGB32) {
        image.convertTo(QImage::Format_ARGB32);
    }
    return image;
}

} // namespace

QImage DecodePictureFile(const QString& path) {
    QImageReader::setAllocationLimit(kAllocationLimitMb);
    QImageReader reader(path);
    reader.setAutoTransform(false);
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        throw std::runtime_error(reader.errorString().toStdString());
    }
    return ToViewableFormat(std::move(image));
}

QImage PictureFromClipboardImage(const QImage& image) {
    if (image.isNull()) {
        throw std::runtime_error("The clipboard holds no picture.");
    }
    return ToViewableFormat(image);
}

PixelView ViewOf(const QImage& image) {
    return {image.width(), image.height(), static_cast<std::ptrdiff_t>(image.bytesPerLine()),
            image.constBits()};
}
