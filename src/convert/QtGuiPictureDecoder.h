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
#include <stdexcept>
#include <string>
#include <utility>

// A picture file that could not be taken in: the file, and why in plain words ("No such file or
// directory", "the file ends before the picture does"). Its description names both, "PATH: WHY",
// which is the second message of the main window's error path.
class PictureFileError : public std::runtime_error {
public:
    PictureFileError(const std::string& path, const std::string& reason)
        : std::runtime_error(path + ": " + reason), path_(path), reason_(reason) {}
    const std::string& Path() const { return path_; }
    const std::string& Reason() const { return reason_; }

private:
    std::string path_;
    std::string reason_;
};

// Lets Qt decode pictures up to the size Tessellon takes (its own default stops at 128 MB). Called
// once at start, before anything is decoded: the clipboard's pictures too go through Qt's readers.
void RaisePictureAllocationLimit();

// Throws PictureFileError when the file cannot be read or decoded.
QImage DecodePictureFile(const QString& path);

// The same for a file's contents already in memory; throws std::runtime_error with the reason alone.
QImage DecodePictureBytes(const QByteArray& bytes);

// A clipboard image in the same form; throws when the clipboard holds no picture.
QImage PictureFromClipboardImage(const QImage& image);

// A picture's width and height before any pixel is decoded: from `reader` (set on `bytes`) when it
// tells them, else from the file's header; nothing when neither does.
std::optional<std::pair<std::uint64_t, std::uint64_t>> PictureSizeOf(QImageReader& reader,
                                                                     const QByteArray& bytes);

// A view of a decoded picture (which must be Format_ARGB32 or Format_RGB32 and outlive the view).
PixelView ViewOf(const QImage& image);
