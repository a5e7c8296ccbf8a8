#pragma once
// The picture last taken in, kept only as far as sampling it again needs: a picture that is
// stretched whatever the option is held as its 32 x 32 stretch and the file it came from; only a
// picture small enough to be centred (or one from the clipboard, which has no file to go back to)
// is held whole.

#include "convert/PictureOptions.h"
#include "types/Surface.h"

#include <QImage>
#include <QString>
#include <optional>

struct HeldPicture {
    // The whole picture (Format_ARGB32 or Format_RGB32), when it is held whole; null otherwise.
    QImage image;
    // The stretch of a picture held without its pixels.
    std::optional<Surface> stretched;
    // The file it came from; empty for a clipboard or built-in picture.
    QString path;
    int width = 0; // the picture's size, when `image` is null
    int height = 0;
    // Whether the picture seemed made of blocks of one colour when it was taken in (FindPixelGrid),
    // so that the window can offer "Pixel art". A large JPEG read only where it is sampled is not
    // looked at.
    bool looksLikePixelArt = false;

    int Width() const { return image.isNull() ? width : image.width(); }
    int Height() const { return image.isNull() ? height : image.height(); }

    // Samples the picture into `box` with the option chosen now.
    void Sample(bool stretchOption, Surface& box) const;
    // The same with the picture options: those that read more than the default sampling decode the
    // picture again when it is not held whole. Throws std::exception when that fails, or when a
    // chosen square does not fit the picture.
    void Sample(bool stretchOption, const PictureOptions& options, Surface& box) const;

    // All its pixels, decoded again from its file when they are not held. Throws std::exception with
    // the decoder's description when that fails (the file may have changed or gone since).
    QImage DecodeFullPicture() const;
};

// Whether a picture taken in is looked at for pixel art, for the window's offer of "Pixel art".
// Looking reads every pixel, so a picture of up to 16 Mi pixels is then decoded whole; one that is
// not looked at is streamed whatever its size (the command line has no offer to make).
enum class PixelArtLook { Look, Skip };

// Takes a picture file in, reading a large picture only where the stretch samples it. Throws
// std::exception with the decoder's own description when the file cannot be taken in.
HeldPicture TakePictureFile(const QString& path, PixelArtLook look = PixelArtLook::Look);

// Takes a picture file in and samples it into `box` with the options: when they read the whole
// picture, it is decoded once for both. Throws as TakePictureFile and HeldPicture::Sample do, and
// then leaves `box` as it was.
HeldPicture TakePictureFile(const QString& path, bool stretchOption, const PictureOptions& options,
                            Surface& box, PixelArtLook look = PixelArtLook::Look);

// Takes a clipboard image in; throws when the clipboard holds no picture.
HeldPicture TakeClipboardPicture(const QImage& clipboard);
