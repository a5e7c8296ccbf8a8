// Any bytes as a picture file, through the row readers (the JPEG, PNG, BMP, GIF, TIFF and WebP
// readers that sample while they decode) and through the full decode: whatever a row reader samples must be
// what sampling the full decode gives, box for box, and a file it refuses outright the full decode must
// refuse in the same words. A reader may always leave a file to the full decode.
#include "FuzzRequire.h"
#include "convert/PictureFormats.h"
#include "convert/QtGuiPictureDecoder.h"
#include "convert/QtGuiRowReaders.h"
#include "convert/Sampling.h"

#include <QCoreApplication>
#include <QImageReader>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// Qt's allocation limit while fuzzing: a tiny file may claim a large picture.
constexpr int kFuzzAllocationLimitMb = 16;

std::vector<SamplingRequest> Requests(const std::uint8_t* data, std::size_t size) {
    SamplingRequest points;
    SamplingRequest area;
    area.options.sampling = Sampling::AreaAverage;
    SamplingRequest middleArea = area;
    middleArea.options.framing = Framing::MiddleSquare;
    middleArea.box = {40, 36};
    SamplingRequest chosen;
    chosen.stretchOption = true;
    chosen.options.framing = Framing::ChosenSquare;
    // The frame from the input's last bytes, so that the fuzzer moves it too.
    auto byteAt = [&](std::size_t back) { return size > back ? data[size - 1 - back] : std::uint8_t{0}; };
    chosen.options.chosen = FrameRect{byteAt(0) % 40, byteAt(1) % 40, 1 + byteAt(2) % 60, 1 + byteAt(3) % 60};
    return {points, area, middleArea, chosen};
}

// A file in memory, closed when the input is done with.
struct MemoryFile {
    int fd = memfd_create("picture", MFD_CLOEXEC);
    MemoryFile() = default;
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    ~MemoryFile() {
        if (fd >= 0) {
            close(fd);
        }
    }
};

void RequireSameBoxes(const StreamedPicture& streamed, const QImage& full,
                      const std::vector<SamplingRequest>& requests) {
    Require(streamed.width == full.width() && streamed.height == full.height());
    Require(streamed.boxes.size() == requests.size());
    for (std::size_t i = 0; i < requests.size(); ++i) {
        CellBox expected(requests[i].box);
        SampleCells(ViewOf(full), requests[i].stretchOption, requests[i].options, expected);
        Require(streamed.boxes[i] == expected);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication application(*argc, *argv);
    qInstallMessageHandler(Quiet);
    QImageReader::setAllocationLimit(kFuzzAllocationLimitMb);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The row readers read a file: one in memory, named through /proc.
    const MemoryFile file;
    const int fd = file.fd;
    Require(fd >= 0);
    Require(write(fd, data, size) == static_cast<ssize_t>(size));
    const QString path = QStringLiteral("/proc/self/fd/%1").arg(fd);
    const std::vector<SamplingRequest> requests = Requests(data, size);

    std::optional<StreamedPicture> streamed;
    std::string streamRefusal;
    try {
        streamed = StreamPictureFile(path, requests);
    } catch (const std::runtime_error& refused) {
        streamRefusal = refused.what();
    }
    QImage full;
    std::string fullRefusal;
    try {
        full = DecodePictureFile(path);
    } catch (const std::runtime_error& refused) {
        fullRefusal = refused.what();
    }

    if (!streamRefusal.empty()) {
        Require(streamRefusal == fullRefusal);
        return 0;
    }
    if (!streamed) {
        return 0;
    }
    if (full.isNull()) {
        // Only Qt's small allocation limit here may refuse what a row reader sampled: a picture of
        // over a million pixels, whatever Qt's format for it (a byte a pixel, or one bit).
        Require(static_cast<std::uint64_t>(streamed->width) * static_cast<std::uint64_t>(streamed->height) >
                (std::uint64_t{kFuzzAllocationLimitMb} << 20) / 16);
        return 0;
    }
    RequireSameBoxes(*streamed, full, requests);
    // A stretch by points alone reads the fewest rows, so a reader may leave parts of the file
    // undecoded: what it samples is still the full decode's.
    const std::vector<SamplingRequest> points(requests.begin(), requests.begin() + 1);
    try {
        if (const std::optional<StreamedPicture> sparse = StreamPictureFile(path, points)) {
            RequireSameBoxes(*sparse, full, points);
        }
    } catch (const std::runtime_error& refused) {
        Require(refused.what() == fullRefusal);
    }
    return 0;
}
