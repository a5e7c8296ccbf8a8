/*
 * Picks a row reader by the picture's leading bytes, not its file name, and runs it on the
 * requests. StreamPictureFile turns away unsuitable requests before touching the disk, then opens
 * the file, and the format found there selects the reader. An empty result passes through
 * unchanged, while a std::runtime_error from a reader leaves as a PictureFileError that carries
 * the path.
 */
#include "convert/QtGuiRowReaders.h"

#include "convert/GifRowReader.h"
#include "convert/PictureFormats.h"
#include "convert/QtGuiBmpRowReader.h"
#include "convert/QtGuiJpegStretchReader.h"
#include "convert/QtGuiPictureDecoder.h"
#include "convert/QtGuiPngRowReader.h"
#include "convert/QtGuiTiffRowReader.h"
#include "convert/QtGuiWebpRowReader.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file opened for reading when it is a regular file; a pipe or device is left to the full
// decode, which says why it is not taken.
class OpenFile {
public:
    explicit OpenFile(const QString& path) {
        // O_NONBLOCK keeps the open from waiting on a named pipe that has no writer; the type is
        // then checked on the descriptor, so it is that of the file actually opened.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat status {};
        if (fd < 0) {
            return;
        }
        if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
            ::close(fd);
            return;
        }
        // On success the stream owns the descriptor and fclose closes both; on failure the
        // descriptor is still ours to close.
        file_ = ::fdopen(fd, "rb");
        if (!file_) {
            ::close(fd);
        }
    }
    ~OpenFile() {
        if (file_) {
            std::fclose(file_);
        }
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    std::FILE* Get() const { return file_; }

    // The format its first bytes announce; the file is left at its start.
    PictureFormat Format() const {
        std::array<std::uint8_t, kFormatHeadBytes> head{};
        const std::size_t got = std::fread(head.data(), 1, head.size(), file_);
        // The PNG, BMP and GIF readers go on from this same stream, so without the rewind they
        // would miss the first bytes.
        std::rewind(file_);
        return PictureFormatOf(std::span(head.data(), got));
    }

private:
    std::FILE* file_ = nullptr;
};

} // namespace

bool Streamable(const SamplingRequest& request) {
    return request.options.sampling != Sampling::PixelArt;
}

std::optional<StreamedPicture> StreamPictureFile(const QString& path,
                                                 std::span<const SamplingRequest> requests,
                                                 std::uint64_t fewestPixels) {
    // One pixel art request among several turns down the whole list, since the result must hold a
    // box for each request.
    if (!std::all_of(requests.begin(), requests.end(), Streamable)) {
        return std::nullopt;
    }
    const OpenFile file(path);
    if (!file.Get()) {
        return std::nullopt;
    }
    try {
        switch (file.Format()) {
        case PictureFormat::Jpeg:
            return StreamJpegFile(path, requests, fewestPixels);
        case PictureFormat::Png:
            return StreamPngFile(file.Get(), requests, fewestPixels);
        case PictureFormat::Bmp:
            return StreamBmpFile(file.Get(), requests, fewestPixels);
        case PictureFormat::Gif:
            return StreamGif(file.Get(), requests, fewestPixels);
        case PictureFormat::Tiff:
            return StreamTiffFile(path, requests, fewestPixels);
        case PictureFormat::WebP:
            return StreamWebpFile(path, requests, fewestPixels);
        default:
            return std::nullopt;
        }
    } catch (const std::runtime_error& refused) {
        throw PictureFileError(path.toStdString(), refused.what()); // in the full decode's words
    }
}
