#pragma once
// Decodes pictures with Qt: files of the formats Tessellon takes (JPEG, PNG, BMP, GIF, ICO, WebP,
// TIFF) and clipboard images, into 32-bit ARGB that a PixelView can read in place.

#include "convert/PictureFormats.h" // the size limit, which other readers honour too
#include "convert/PixelView.h"

#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>

// Lets Qt decode pictures up to the size Tessellon takes (its own default stops at 128 MB). Called
// once at start, before anything is decoded: the clipboard's pictures too go through Qt's readers.
void RaisePictureAllocationLimit();

// Throws std::runtime_error with a plain description when the file cannot be read or decoded.
QImage DecodePictureFile(const QString& path);

// The same for a file's contents already in memory.
QImage DecodePictureBytes(const QByteArray& bytes);

// A clipboard image in the same form; throws when the clipboard holds no picture.
QImage PictureFromClipboardImage(const QImage& image);

// A picture's width and height before any pixel is decoded: from `reader` (set on `bytes`) when it
// tells them, else from the file's header; nothing when neither does.
std::optional<std::pair<std::uint64_t, std::uint64_t>> PictureSizeOf(QImageReader& reader,
                                                                     const QByteArray& bytes);

// The bytes of a QImage of that size and format, rows padded to 32 bits as Qt pads them.
std::uint64_t QtImageBytes(int width, int height, QImage::Format format);

// A view of a decoded picture (which must be Format_ARGB32 or Format_RGB32 and outlive the view).
PixelView ViewOf(const QImage& image);
