#include "convert/QtGuiBmpRowReader.h"

#include "convert/BmpHeader.h"
#include "convert/PictureFormats.h"
#include "convert/QtGuiPictureDecoder.h"
#include "convert/Sampling.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kFileHeader = 14;
// The headers, bit fields and colours must lie within the file's first bytes: they are copied into
// every batch.
constexpr std::size_t kMostHeadBytes = 64 * 1024;
// Rows decoded by one batch, at most.
constexpr std::size_t kBatchBytes = 1024 * 1024;

std::uint32_t Le32(const QByteArray& bytes, qsizetype at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

void PutLe32(QByteArray& bytes, qsizetype at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

struct Layout {
    QByteArray head; // the file up to its pixels
    BmpHeader header;
    bool topDown = false;
    std::uint64_t rowBytes = 0;
    QImage::Format format = QImage::Format_Invalid; // Qt's decode of it
};

// Where the pixels must start at the earliest for Qt's reader to seek to them: after the headers,
// the bit fields and the colour table.
std::uint64_t PixelsStartAtLeast(const Layout& layout, std::uint32_t infoSize) {
    std::uint64_t start = kFileHeader + infoSize;
    if (layout.header.compression == 3 && infoSize < 108) {
        start += 12; // three masks after a short header
    }
    if (layout.header.bitCount <= 8) {
        const std::uint32_t used = Le32(layout.head, 46);
        start += 4ull * (used ? used : 1u << layout.header.bitCount);
    }
    return start;
}

std::optional<Layout> ReadLayout(std::FILE* file, std::uint64_t fileSize) {
    Layout layout;
    layout.head.resize(static_cast<qsizetype>(std::min<std::uint64_t>(fileSize, kMostHeadBytes)));
    if (::pread(fileno(file), layout.head.data(), static_cast<std::size_t>(layout.head.size()), 0) !=
        layout.head.size()) {
        return std::nullopt;
    }
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(layout.head.constData()),
                                 static_cast<std::size_t>(layout.head.size()));
    const std::optional<BmpHeader> header = ReadBmpHeader(bytes);
    if (!header || bytes.size() < 54) {
        return std::nullopt;
    }
    layout.header = *header;
    const std::uint32_t infoSize = Le32(layout.head, 14);
    const std::uint32_t bits = header->bitCount;
    const bool uncompressed =
        header->compression == 0 || (header->compression == 3 && (bits == 16 || bits == 32));
    if (infoSize < 40 || !uncompressed ||
        !(bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32)) {
        return std::nullopt;
    }
    layout.topDown = static_cast<std::int32_t>(Le32(layout.head, 22)) < 0;
    layout.rowBytes = (header->width * bits + 31) / 32 * 4;
    layout.format = bits >= 16  ? QImage::Format_ARGB32
                    : bits == 1 ? QImage::Format_Mono
                                : QImage::Format_Indexed8;
    if (header->dataOffset > layout.head.size() ||
        header->dataOffset < PixelsStartAtLeast(layout, infoSize)) {
        return std::nullopt;
    }
    layout.head.truncate(header->dataOffset);
    return layout;
}

// Qt's decode of the given rows of the file, as a small BMP of the same headers: row i of the image
// is picture row rows[i].
std::optional<QImage> DecodeRows(std::FILE* file, const Layout& layout, const std::vector<int>& rows) {
    const std::uint64_t height = layout.header.height;
    QByteArray bmp = layout.head;
    const auto pixelsAt = bmp.size();
    bmp.resize(pixelsAt + static_cast<qsizetype>(layout.rowBytes * rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Bottom-up rows are stored from the last; the batch keeps the file's order.
        const std::size_t stored = layout.topDown ? i : rows.size() - 1 - i;
        const std::uint64_t fileRow = layout.topDown ? static_cast<std::uint64_t>(rows[i])
                                                     : height - 1 - static_cast<std::uint64_t>(rows[i]);
        char* into = bmp.data() + pixelsAt + static_cast<qsizetype>(stored * layout.rowBytes);
        const auto at = static_cast<off_t>(layout.header.dataOffset + fileRow * layout.rowBytes);
        if (::pread(fileno(file), into, layout.rowBytes, at) != static_cast<ssize_t>(layout.rowBytes)) {
            return std::nullopt;
        }
    }
    const auto count = static_cast<std::int32_t>(rows.size());
    PutLe32(bmp, 2, static_cast<std::uint32_t>(bmp.size()));
    PutLe32(bmp, 22, static_cast<std::uint32_t>(layout.topDown ? -count : count));
    PutLe32(bmp, 34, static_cast<std::uint32_t>(layout.rowBytes * rows.size()));
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    QImage image;
    if (!reader.read(&image) || image.height() != count ||
        image.width() != static_cast<int>(layout.header.width)) {
        return std::nullopt;
    }
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_RGB32) {
        image.convertTo(QImage::Format_ARGB32);
    }
    return image;
}

bool HandAllRows(std::FILE* file, const Layout& layout, RequestedSinks& sinks) {
    RowSinks& rows = sinks.Rows();
    const auto height = static_cast<int>(layout.header.height);
    const std::size_t batch =
        std::max<std::size_t>(1, kBatchBytes / std::max<std::uint64_t>(layout.rowBytes, 1));
    std::vector<int> wanted;
    for (int y = rows.NextWantedRow(0); y < height;) {
        wanted.clear();
        for (; y < height && wanted.size() < batch; y = rows.NextWantedRow(y + 1)) {
            wanted.push_back(y);
        }
        const std::optional<QImage> decoded = DecodeRows(file, layout, wanted);
        if (!decoded) {
            return false;
        }
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            rows.TakeRow(wanted[i], {decoded->constScanLine(static_cast<int>(i)), RowFormat::Argb32, 0});
        }
    }
    return rows.Complete();
}

} // namespace

std::optional<StreamedPicture> StreamBmpFile(std::FILE* file, std::span<const SamplingRequest> requests,
                                             std::uint64_t fewestPixels) {
    struct stat status {};
    if (::fstat(fileno(file), &status) != 0) {
        return std::nullopt;
    }
    const auto fileSize = static_cast<std::uint64_t>(status.st_size);
    const std::optional<Layout> layout = ReadLayout(file, fileSize);
    if (!layout) {
        return std::nullopt;
    }
    const std::uint64_t width = layout->header.width;
    const std::uint64_t height = layout->header.height;
    if (const std::optional<std::string> tooLarge = SizeRefusal(width, height)) {
        throw std::runtime_error(*tooLarge);
    }
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    if (const std::optional<std::string> tooLarge =
            DecoderMemoryRefusal(width, height, QtImageBytes(w, h, layout->format))) {
        throw std::runtime_error(*tooLarge);
    }
    // A small picture is held whole; a file cut short is refused by the full decode, which says so.
    if (w < 1 || h < 1 || !ShouldStretch(static_cast<float>(w), static_cast<float>(h), false) ||
        width * height < fewestPixels || fileSize < layout->header.dataOffset + layout->rowBytes * height) {
        return std::nullopt;
    }
    std::optional<RequestedSinks> sinks;
    try {
        sinks.emplace(w, h, requests);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    if (!HandAllRows(file, *layout, *sinks)) {
        return std::nullopt;
    }
    return StreamedPicture{w, h, sinks->Boxes()};
}
