#include "convert/QtGuiWebpRowReader.h"

#include "convert/PictureFormats.h"
#include "convert/Sampling.h"
#include "convert/WebpLosslessDecoder.h"
#include "convert/WebpUpsampling.h"

#include <QFile>
#include <QImage>
#include <cstring>
#include <memory>
#include <span>
#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>
#include <webp/decode.h>
#include <webp/demux.h>

namespace {

constexpr qint64 kChunk = 1 << 16;
constexpr int kLossyFormat = 1;    // WebPBitstreamFeatures::format
constexpr int kLosslessFormat = 2; // WebPBitstreamFeatures::format

// Memory reserved for the decoder's output, given back a page at a time as rows are sampled.
class ReservedRows {
public:
    ReservedRows(std::size_t stride, std::size_t rows) : size_(stride * rows), stride_(stride) {
        void* memory = ::mmap(nullptr, size_, PROT_READ | PROT_WRITE,
                              MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        bytes_ = memory == MAP_FAILED ? nullptr : static_cast<std::uint8_t*>(memory);
    }
    ~ReservedRows() {
        if (bytes_) {
            ::munmap(bytes_, size_);
        }
    }
    ReservedRows(const ReservedRows&) = delete;
    ReservedRows& operator=(const ReservedRows&) = delete;

    std::uint8_t* Bytes() const { return bytes_; }
    std::size_t Size() const { return size_; }
    const std::uint8_t* Row(int y) const { return bytes_ + static_cast<std::size_t>(y) * stride_; }

    // The rows above `row` are done with: their whole pages go back to the system.
    void Release(int row) {
        static const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        const std::size_t end = static_cast<std::size_t>(row) * stride_ / page * page;
        if (end > released_) {
            ::madvise(bytes_ + released_, end - released_, MADV_DONTNEED);
            released_ = end;
        }
    }

private:
    std::size_t size_;
    std::size_t stride_;
    std::uint8_t* bytes_ = nullptr;
    std::size_t released_ = 0;
};

struct DecoderDeleter {
    void operator()(WebPIDecoder* decoder) const { WebPIDelete(decoder); }
};

// Qt's reader refuses a picture past its allocation limit; one close to it is left to Qt.
bool FitsDecoderLimit(int width, int height) {
    const std::uint64_t bytes =
        std::uint64_t{4} * static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    return bytes + (std::uint64_t{1} << 20) <= (static_cast<std::uint64_t>(kPictureAllocationLimitMb) << 20);
}

// Where the still picture's bitstream is in the file: after its chunk's header.
struct Bitstream {
    qint64 offset = 0;
    std::uint64_t size = 0;
};

// Whether Qt's reader, which takes a file apart with libwebp's demuxer before it decodes the still
// picture in it, would take it, and where that picture is: the file is mapped, not read, so only the
// container's headers are ever brought in.
std::optional<Bitstream> DemuxerTakes(QFile& file) {
    uchar* mapped = file.map(0, file.size());
    if (mapped == nullptr) {
        return std::nullopt;
    }
    const WebPData data{mapped, static_cast<std::size_t>(file.size())};
    WebPDemuxer* demuxer = WebPDemux(&data);
    std::optional<Bitstream> bitstream;
    WebPIterator frame{};
    if (demuxer != nullptr && WebPDemuxGetI(demuxer, WEBP_FF_FRAME_COUNT) == 1 &&
        WebPDemuxGetFrame(demuxer, 1, &frame)) {
        // The demuxer's fragment begins with the chunk's header: its name and length.
        constexpr std::size_t kChunkHeader = 8;
        const std::size_t size = frame.fragment.size;
        if (size >= kChunkHeader) {
            bitstream = Bitstream{static_cast<qint64>(frame.fragment.bytes - mapped) + qint64{kChunkHeader},
                                  std::uint64_t{size - kChunkHeader}};
        }
        WebPDemuxReleaseIterator(&frame);
    }
    WebPDemuxDelete(demuxer);
    file.unmap(mapped);
    return bitstream;
}

// The open file as a source of bytes for the lossless decoder.
class FileBytes : public ByteSource {
public:
    explicit FileBytes(QFile& file) : file_(file) {}
    std::size_t Read(std::uint8_t* into, std::size_t count) override {
        const qint64 got = file_.read(reinterpret_cast<char*>(into), static_cast<qint64>(count));
        return got > 0 ? static_cast<std::size_t>(got) : 0;
    }

private:
    QFile& file_;
};

// The lossless decoder's rows handed to the sinks as they come.
class SinkRows : public LosslessRowTaker {
public:
    explicit SinkRows(RowSinks& sinks) : sinks_(sinks) {}
    bool Wants(int row) const override { return sinks_.Wants(row); }
    void Take(int row, const std::uint32_t* argb) override {
        sinks_.TakeRow(row, {reinterpret_cast<const std::uint8_t*>(argb), RowFormat::Argb32, 0});
    }

private:
    RowSinks& sinks_;
};

// A still lossless picture, decoded by our own decoder, which holds a few megabytes whatever the
// picture's size where libwebp's holds all of it.
bool SampleLossless(QFile& file, const Bitstream& bitstream, int width, int height, RowSinks& wanted) {
    if (!file.seek(bitstream.offset)) {
        return false;
    }
    FileBytes bytes(file);
    SinkRows rows(wanted);
    return DecodeWebpLossless(bytes, bitstream.size, width, height, rows) && wanted.Complete();
}

// Whether Qt's reader gives the picture an alpha channel: an extended file's header flag says so,
// whatever alpha data it holds (without the flag, Qt keeps the colours and drops the alpha).
bool QtReadsAlpha(std::span<const std::uint8_t> head, const WebPBitstreamFeatures& features) {
    constexpr std::size_t kFlagsAt = 20;
    constexpr std::uint8_t kAlphaFlag = 0x10;
    if (head.size() > kFlagsAt && std::memcmp(head.data() + 12, "VP8X", 4) == 0) {
        return (head[kFlagsAt] & kAlphaFlag) != 0;
    }
    return features.has_alpha != 0;
}

// Feeds the decoder the file from `chunk` on, `piece` bytes at a time, telling `progress` after
// each piece how many rows are decoded. Whether the decoder got to the end of the picture.
template <typename Progress>
bool Feed(QFile& file, QByteArray chunk, WebPIDecoder* decoder, qint64 piece, Progress progress) {
    VP8StatusCode status = VP8_STATUS_SUSPENDED;
    while (!chunk.isEmpty()) {
        status = WebPIAppend(decoder, reinterpret_cast<const std::uint8_t*>(chunk.constData()),
                             static_cast<std::size_t>(chunk.size()));
        if (status != VP8_STATUS_OK && status != VP8_STATUS_SUSPENDED) {
            return false;
        }
        progress();
        if (status == VP8_STATUS_OK) {
            return true;
        }
        chunk = file.read(piece);
    }
    return false;
}

// Decodes to libwebp's own RGB output, Qt's pixels, and hands on the wanted rows as they come.
bool DecodeToRows(QFile& file, QByteArray chunk, int width, int height, bool alpha, RowSinks& wanted) {
    // Blue, green, red, alpha in memory: Qt's 32-bit pixel words, not premultiplied. An opaque
    // picture's colours are the same in three bytes, which are fewer to write and read.
    const std::size_t stride = static_cast<std::size_t>(width) * (alpha ? 4 : 3);
    const RowFormat format = alpha ? RowFormat::Argb32 : RowFormat::Rgb888;
    ReservedRows rows(stride, static_cast<std::size_t>(height));
    if (!rows.Bytes()) {
        return false;
    }
    const std::unique_ptr<WebPIDecoder, DecoderDeleter> decoder(
        WebPINewRGB(alpha ? MODE_BGRA : MODE_RGB, rows.Bytes(), rows.Size(), static_cast<int>(stride)));
    if (!decoder) {
        return false;
    }
    int handed = 0; // the rows below this one are not yet decoded
    auto progress = [&] {
        int decoded = 0;
        if (WebPIDecGetRGB(decoder.get(), &decoded, nullptr, nullptr, nullptr) != nullptr) {
            for (int row = wanted.NextWantedRow(handed); row < decoded; row = wanted.NextWantedRow(row + 1)) {
                wanted.TakeRow(row, {rows.Row(row), format, 0});
            }
            handed = std::max(handed, decoded);
            rows.Release(handed);
        }
    };
    return Feed(file, std::move(chunk), decoder.get(), kChunk, progress) && handed == height;
}

// Whether the sinks want few enough rows that converting just those beats libwebp converting all.
bool FewRowsWanted(const RowSinks& wanted, int height) {
    int count = 0;
    for (int row = wanted.NextWantedRow(0); row < height; row = wanted.NextWantedRow(row + 1)) {
        ++count;
    }
    return count <= height / 4;
}

// Decodes a lossy picture to its planes and makes only the wanted rows into Qt's pixels, with
// libwebp's own upsampling and conversion.
bool DecodeToPlanes(QFile& file, QByteArray chunk, int width, int height, bool alpha, RowSinks& wanted) {
    const std::size_t chromaWidth = (static_cast<std::size_t>(width) + 1) / 2;
    const std::size_t chromaHeight = (static_cast<std::size_t>(height) + 1) / 2;
    ReservedRows luma(static_cast<std::size_t>(width), static_cast<std::size_t>(height));
    ReservedRows blue(chromaWidth, chromaHeight);
    ReservedRows red(chromaWidth, chromaHeight);
    ReservedRows opacity(static_cast<std::size_t>(width), alpha ? static_cast<std::size_t>(height) : 0);
    if (!luma.Bytes() || !blue.Bytes() || !red.Bytes() || (alpha && !opacity.Bytes())) {
        return false;
    }
    const std::unique_ptr<WebPIDecoder, DecoderDeleter> decoder(
        WebPINewYUVA(luma.Bytes(), luma.Size(), width, blue.Bytes(), blue.Size(),
                     static_cast<int>(chromaWidth), red.Bytes(), red.Size(), static_cast<int>(chromaWidth),
                     alpha ? opacity.Bytes() : nullptr, opacity.Size(), alpha ? width : 0));
    if (!decoder) {
        return false;
    }
    const YuvPlanes planes{luma.Bytes(),
                           blue.Bytes(),
                           red.Bytes(),
                           alpha ? opacity.Bytes() : nullptr,
                           static_cast<std::size_t>(width),
                           chromaWidth,
                           static_cast<std::size_t>(width),
                           width,
                           height};
    const RowFormat format = alpha ? RowFormat::Argb32 : RowFormat::Rgb888;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 4);
    int next = wanted.NextWantedRow(0);
    int decoded = 0;
    auto progress = [&] {
        int rows = 0;
        if (WebPIDecGetYUVA(decoder.get(), &rows, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr) != nullptr) {
            decoded = rows;
        }
        // A row is upsampled from the chroma row below it too, which comes with the luma rows below.
        for (; next < height && (next + 2 <= decoded || decoded == height);
             next = wanted.NextWantedRow(next + 1)) {
            (alpha ? UpsampleBgraRow : UpsampleRgbRow)(planes, next, row.data());
            wanted.TakeRow(next, {row.data(), format, 0});
        }
        const int keep = std::min(next, decoded);
        luma.Release(keep);
        opacity.Release(keep);
        blue.Release(std::max(0, keep / 2 - 1));
        red.Release(std::max(0, keep / 2 - 1));
    };
    return Feed(file, std::move(chunk), decoder.get(), kChunk, progress) && decoded == height;
}

} // namespace

std::optional<StreamedPicture> StreamWebpFile(const QString& path, std::span<const SamplingRequest> requests,
                                              std::uint64_t fewestPixels) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QByteArray chunk = file.read(kChunk);
    const auto* head = reinterpret_cast<const std::uint8_t*>(chunk.constData());
    if (PictureFormatOf({head, static_cast<std::size_t>(chunk.size())}) != PictureFormat::WebP) {
        return std::nullopt;
    }
    // The RIFF container's own length: a file shorter than it is cut short, however much of the
    // picture the decoder could make of it, and Qt's reader refuses it; bytes after it are left to
    // Qt's reader to judge.
    const std::uint64_t riffLength = chunk.size() >= 8
                                         ? (std::uint64_t{head[4]} | std::uint64_t{head[5]} << 8 |
                                            std::uint64_t{head[6]} << 16 | std::uint64_t{head[7]} << 24)
                                         : 0;
    if (static_cast<std::uint64_t>(file.size()) != riffLength + 8) {
        return std::nullopt;
    }
    WebPBitstreamFeatures features{};
    if (WebPGetFeatures(head, static_cast<std::size_t>(chunk.size()), &features) != VP8_STATUS_OK ||
        features.has_animation) {
        return std::nullopt;
    }
    const std::optional<Bitstream> bitstream = DemuxerTakes(file);
    if (!bitstream) {
        return std::nullopt;
    }
    const int width = features.width;
    const int height = features.height;
    if (width <= 0 || height <= 0 ||
        SizeRefusal(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height)) ||
        !FitsDecoderLimit(width, height) ||
        !ShouldStretch(static_cast<float>(width), static_cast<float>(height), false) ||
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) < fewestPixels) {
        return std::nullopt;
    }
    std::optional<RequestedSinks> sinks;
    try {
        sinks.emplace(width, height, requests);
    } catch (const std::invalid_argument&) {
        return std::nullopt; // a frame that does not fit: the full decode says so
    }
    RowSinks& wanted = sinks->Rows();
    if (features.format == kLosslessFormat) {
        // Qt's reader has libwebp write a lossless picture's words whatever the header says of
        // alpha: its alpha stays in its pixels.
        if (!SampleLossless(file, *bitstream, width, height, wanted)) {
            return std::nullopt;
        }
        return StreamedPicture{width, height, sinks->Boxes()};
    }
    const bool alpha = QtReadsAlpha({head, static_cast<std::size_t>(chunk.size())}, features);
    const bool decoded = features.format == kLossyFormat && FewRowsWanted(wanted, height)
                             ? DecodeToPlanes(file, std::move(chunk), width, height, alpha, wanted)
                             : DecodeToRows(file, std::move(chunk), width, height, alpha, wanted);
    if (!decoded || !wanted.Complete()) {
        return std::nullopt;
    }
    return StreamedPicture{width, height, sinks->Boxes()};
}
