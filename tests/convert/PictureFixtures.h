#pragma once
// Small pictures for the intake and command-line tests, written into a temporary folder with Qt's
// own encoders; the one format Qt cannot write (GIF) is a committed file in fixtures/.

#include "PixelFixtures.h"
#include "convert/QtGuiPictureDecoder.h"
#include "convert/Sampling.h"
#include "types/Surface.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <exception>
#include <functional>
#include <string>

namespace fixtures {

// Every pixel different, so that a sample read from the wrong place shows.
inline QImage Varied(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, ::Varied(x, y));
        }
    }
    return image;
}

// A photo-like picture: smooth gradients with a bright disc, for JPEG.
inline QImage Photo(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int dx = x - width / 2;
            const int dy = y - height / 3;
            const bool disc = dx * dx + dy * dy < (height / 4) * (height / 4);
            image.setPixel(x, y,
                           disc ? qRgb(250, 220, 90)
                                : qRgb(40 + 150 * x / width, 80 + 120 * y / height, 200 - 150 * y / height));
        }
    }
    return image;
}

inline QString Write(const QTemporaryDir& dir, const QString& name, const QImage& image, const char* format) {
    const QString path = dir.filePath(name);
    if (!image.save(path, format)) {
        return {};
    }
    return path;
}

inline QString WriteBytes(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        return {};
    }
    return path;
}

// The first `keep` bytes of an existing picture file, as an interrupted download leaves it.
inline QString WriteCutShort(const QTemporaryDir& dir, const QString& name, const QString& whole,
                             double keep) {
    QFile file(whole);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    return WriteBytes(dir, name, bytes.left(static_cast<qsizetype>(bytes.size() * keep)));
}

// The first half of a PNG: its decoder stops with an error.
inline QString WriteTruncatedPng(const QTemporaryDir& dir, const QString& name) {
    const QString whole = Write(dir, name + ".whole.png", Varied(64, 64), "PNG");
    QFile file(whole);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    return WriteBytes(dir, name, bytes.left(bytes.size() / 2));
}

// A BMP header that claims 20000 x 20000 pixels: more than the decoder may allocate.
inline QString WriteHugeBmpHeader(const QTemporaryDir& dir, const QString& name) {
    QByteArray bytes("BM", 2);
    auto put32 = [&bytes](quint32 value) {
        for (int i = 0; i < 4; ++i) {
            bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    auto put16 = [&bytes](quint16 value) {
        bytes.append(static_cast<char>(value & 0xFF));
        bytes.append(static_cast<char>(value >> 8));
    };
    const quint32 side = 20000;
    put32(54 + side * side * 4);
    put32(0);
    put32(54);
    put32(40);
    put32(side);
    put32(side);
    put16(1);
    put16(32);
    put32(0);
    put32(side * side * 4);
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    bytes.append(QByteArray(100, '\0'));
    return WriteBytes(dir, name, bytes);
}

// A JPEG with an EXIF segment that holds only the orientation tag, put right after the start marker.
inline QByteArray WithOrientation(const QByteArray& jpeg, int orientation) {
    QByteArray exif("Exif\0\0", 6);
    exif += QByteArray("MM\0\x2A\0\0\0\x08", 8);       // big-endian TIFF header, first directory at 8
    exif += QByteArray("\0\x01", 2);                   // one entry
    exif += QByteArray("\x01\x12\0\x03\0\0\0\x01", 8); // orientation, SHORT, one value
    exif += static_cast<char>(0);
    exif += static_cast<char>(orientation);
    exif += QByteArray("\0\0", 2);     // value padding
    exif += QByteArray("\0\0\0\0", 4); // no next directory
    QByteArray segment("\xFF\xE1", 2);
    const int length = static_cast<int>(exif.size()) + 2;
    segment += static_cast<char>(length >> 8);
    segment += static_cast<char>(length & 0xFF);
    segment += exif;
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// The same JPEG file with an EXIF orientation, as a phone stores a photo it took turned.
inline QString WriteWithOrientation(const QTemporaryDir& dir, const QString& name, const QString& jpeg,
                                    int orientation) {
    QFile file(jpeg);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return WriteBytes(dir, name, WithOrientation(file.readAll(), orientation));
}

// What the "Original" box must hold for a decoded picture, a picture file or a clipboard image,
// through the same decoder and sampling as the intake.
inline Surface SampledPicture(const QImage& decoded, bool stretch) {
    Surface box;
    SamplePicture(ViewOf(decoded), stretch, box);
    return box;
}

inline Surface SampledFile(const QString& path, bool stretch) {
    return SampledPicture(DecodePictureFile(path), stretch);
}

inline Surface SampledImage(const QImage& image, bool stretch) {
    return SampledPicture(PictureFromClipboardImage(image), stretch);
}

// What the decoder says when it refuses a picture; "(it decoded)" when it takes it.
inline std::string DecodeFailure(const std::function<QImage()>& decode) {
    try {
        decode();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "(it decoded)";
}

inline std::string FileDecodeFailure(const QString& path) {
    return DecodeFailure([&] { return DecodePictureFile(path); });
}

inline std::string BytesDecodeFailure(const QByteArray& bytes) {
    return DecodeFailure([&] { return DecodePictureBytes(bytes); });
}

inline QString CommittedFixture(const char* name) {
    return QDir(TESSELLON_SOURCE_DIR "/tests/convert/fixtures").filePath(name);
}

inline QByteArray ReadCommitted(const char* name) {
    QFile file(CommittedFixture(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace fixtures
