#include "convert/QtGuiRowReaders.h"

#include "convert/GifRowReader.h"
#include "convert/PictureFormats.h"
#include "convert/QtGuiJpegStretchReader.h"
#include "convert/QtGuiTiffRowReader.h"
#include "convert/QtGuiWebpRowReader.h"

#include <QFile>
#include <QFileInfo>
#include <array>
#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The format the file's first bytes announce, as the full decode tells it; Other for anything but a
// regular file.
PictureFormat FormatOfFile(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        return PictureFormat::Other;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return PictureFormat::Other;
    }
    std::array<std::uint8_t, kFormatHeadBytes> head{};
    const qint64 got = file.read(reinterpret_cast<char*>(head.data()), static_cast<qint64>(head.size()));
    return got > 0 ? PictureFormatOf(std::span(head.data(), static_cast<std::size_t>(got)))
                   : PictureFormat::Other;
}

std::optional<StreamedPicture> StreamGifFile(const QString& path, std::span<const SamplingRequest> requests) {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(QFile::encodeName(path).constData(), "rbe"));
    if (!file) {
        return std::nullopt;
    }
    return StreamGif(file.get(), requests);
}

} // namespace

std::optional<StreamedPicture> StreamPictureFile(const QString& path,
                                                 std::span<const SamplingRequest> requests) {
    switch (FormatOfFile(path)) {
    case PictureFormat::Jpeg:
        return StreamJpegFile(path, requests);
    case PictureFormat::Tiff:
        return StreamTiffFile(path, requests);
    case PictureFormat::Gif:
        return StreamGifFile(path, requests);
    case PictureFormat::WebP:
        return StreamWebpFile(path, requests);
    default:
        return std::nullopt;
    }
}
