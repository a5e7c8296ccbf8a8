#pragma once
// Packed colours as Qt Gui takes them: one colour, or a picture of them.

#include "palette/ColorArithmetic.h"

#include <QColor>
#include <QImage>

QColor ToQColor(PackedColor packed);

// The picture's `width` x `height` pixels, each read with picture.Pixel(x, y), as an RGB32 image.
template <typename Picture> QImage PackedImage(const Picture& picture, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const Rgb c = SplitColor(picture.Pixel(x, y));
            line[x] = qRgb(c.red, c.green, c.blue);
        }
    }
    return image;
}
