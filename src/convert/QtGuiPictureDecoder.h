#pragma once
// Decodes pictures with Qt: files of any format Qt reads (JPEG, BMP, GIF, ICO, PNG, ...) and clipboard
// images, into 32-bit ARGB that a PixelView can read in place.

#include "convert/PixelView.h"

#include <QImage>
#include <QString>

// Photos of 100 megapixels decode (400 MB as ARGB); Qt's default limit is 128 MB.
inline constexpr int kPictureAllocationLimitMb = 1024;

// Throws std::runtime_error with the decoder's own description when the file cannot be decoded.
QImage DecodePictureFile(const QString& path);

// A clipboard image in the same form; throws when the clipboard holds no picture.
QImage PictureFromClipboardImage(const QImage& image);

// A view of a decoded picture (which must be Format_ARGB32 or Format_RGB32 and outlive the view).
PixelView ViewOf(const QImage& image);
