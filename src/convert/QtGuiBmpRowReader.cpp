#include "convert/QtGuiBmpRowReader.h"

#include "convert/BmpHeader.h"
#include "convert/BmpRunLengthRows.h"
#include "convert/PictureFormats.h"
#include "convert/QtGuiPictureDecoder.h"
#include "convert/Sampling.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <array>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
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
    bool runLength = false;                         // RLE8 or RLE4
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
    layout.runLength = (header->compression == 1 && bits == 8) || (header->compression == 2 && bits == 4);
    if (infoSize < 40 || !(uncompressed || layout.runLength) ||
        !(bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32)) {
        return std::nullopt;
    }
    // Coded pixels are read here, not by Qt: only headers Qt reads the same way, and a width it takes.
    if (layout.runLength && (!(infoSize == 40 || infoSize == 64 || infoSize == 108 || infoSize == 124) ||
                             static_cast<std::int32_t>(Le32(layout.head, 18)) <= 0)) {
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

// The colour Qt's full decode gives each index of a run-length coded file (an index past the colour
// table included): Qt's decode of a one-row uncompressed BMP of the same headers and colours whose
// pixels are every index in turn.
std::optional<std::array<std::uint32_t, 256>> ColoursOfIndices(const Layout& layout) {
    const bool fourBit = layout.header.bitCount == 4;
    const int indices = fourBit ? 16 : 256;
    QByteArray bmp = layout.head;
    const auto pixelsAt = bmp.size();
    for (int i = 0; i < indices; i += fourBit ? 2 : 1) {
        bmp.append(static_cast<char>(fourBit ? (i << 4 | (i + 1)) : i));
    }
    PutLe32(bmp, 2, static_cast<std::uint32_t>(bmp.size()));
    PutLe32(bmp, 18, static_cast<std::uint32_t>(indices));
    PutLe32(bmp, 22, 1);
    PutLe32(bmp, 30, 0); // uncompressed
    PutLe32(bmp, 34, static_cast<std::uint32_t>(bmp.size() - pixelsAt));
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    QImage image;
    if (!reader.read(&image) || image.width() != indices || image.height() != 1) {
        return std::nullopt;
    }
    image.convertTo(QImage::Format_ARGB32);
    std::array<std::uint32_t, 256> colours{};
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(0));
    std::copy(row, row + indices, colours.begin());
    return colours;
}

// Every row of a run-length coded file in the file's order, the wanted ones coloured and handed to
// the sinks: a bottom-up file gives the picture's last row first.
bool HandRunLengthRows(std::FILE* file, const Layout& layout, RequestedSinks& sinks) {
    const std::optional<std::array<std::uint32_t, 256>> colours = ColoursOfIndices(layout);
    RowSinks& rows = sinks.Rows();
    if (!colours || (!layout.topDown && !rows.TakeRowsBottomUp())) {
        return false;
    }
    const auto height = static_cast<int>(layout.header.height);
    const int first = rows.FirstColumn();
    const int end = rows.EndColumn();
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(end - first));
    const FinalRow take = [&](int stored, const std::uint8_t* indices) {
        const int row = layout.topDown ? stored : height - 1 - stored;
        if (!rows.Wants(row)) {
            return;
        }
        for (int x = first; x < end; ++x) {
            argb[static_cast<std::size_t>(x - first)] = (*colours)[indices[x]];
        }
        rows.TakeRow(row, {reinterpret_cast<const std::uint8_t*>(argb.data()), RowFormat::Argb32, first});
    };
    std::uint64_t at = layout.header.dataOffset;
    const CodedBytes read = [&](std::uint8_t* into, std::size_t most) -> std::size_t {
        const ssize_t got = ::pread(fileno(file), into, most, static_cast<off_t>(at));
        if (got <= 0) {
            return 0;
        }
        at += static_cast<std::uint64_t>(got);
        return static_cast<std::size_t>(got);
    };
    const RunLengthPicture picture{static_cast<int>(layout.header.width), height,
                                   layout.header.bitCount == 4};
    return WalkRunLengthRows(picture, read, take) && rows.Complete();
}

// Plain 24-bit pixels are blue, green, red as Qt's reader takes them: each wanted row is read and
// handed on as red, green, blue, without a decode of Qt's.
bool HandRgbRows(std::FILE* file, const Layout& layout, RowSinks& rows) {
    const auto height = static_cast<int>(layout.header.height);
    const auto width = static_cast<std::size_t>(layout.header.width);
    std::vector<std::uint8_t> line(layout.rowBytes);
    for (int y = rows.NextWantedRow(0); y < height; y = rows.NextWantedRow(y + 1)) {
        const std::uint64_t fileRow = layout.topDown
                                          ? static_cast<std::uint64_t>(y)
                                          : layout.header.height - 1 - static_cast<std::uint64_t>(y);
        const auto at = static_cast<off_t>(layout.header.dataOffset + fileRow * layout.rowBytes);
        if (::pread(fileno(file), line.data(), line.size(), at) != static_cast<ssize_t>(line.size())) {
            return false;
        }
        for (std::size_t x = 0; x < width; ++x) {
            std::swap(line[3 * x], line[3 * x + 2]);
        }
        rows.TakeRow(y, {line.data(), RowFormat::Rgb888, 0});
    }
    return rows.Complete();
}

bool HandAllRows(std::FILE* file, const Layout& layout, RequestedSinks& sinks) {
    RowSinks& rows = sinks.Rows();
    if (layout.header.bitCount == 24 && layout.header.compression == 0) {
        return HandRgbRows(file, layout, rows);
    }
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
    const std::uint64_t pixelBytes = layout->runLength ? layout->header.imageSize : layout->rowBytes * height;
    if (w < 1 || h < 1 || !ShouldStretch(static_cast<float>(w), static_cast<float>(h), false) ||
        width * height < fewestPixels || fileSize < layout->header.dataOffset + pixelBytes) {
        return std::nullopt;
    }
    std::optional<RequestedSinks> sinks;
    try {
        sinks.emplace(w, h, requests);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    if (!(layout->runLength ? HandRunLengthRows(file, *layout, *sinks)
                            : HandAllRows(file, *layout, *sinks))) {
        return std::nullopt;
    }
    return StreamedPicture{w, h, sinks->Boxes()};
}
