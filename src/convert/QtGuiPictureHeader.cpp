#include "convert/QtGuiPictureHeader.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

// Enough of the file's start for every header size the formats keep at their start.
constexpr qint64 kHeaderBytes = 64;

std::span<const std::uint8_t> SpanOf(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())};
}

} // namespace

std::optional<PictureHeader> ReadPictureHeader(const QString& path) {
    // A named pipe or a device is never opened here: reading it could block the window.
    if (!QFileInfo(path).isFile()) {
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray head = file.peek(kHeaderBytes);
    PictureHeader header;
    header.format = PictureFormatOf(SpanOf(head));
    if (header.format == PictureFormat::Other) {
        return std::nullopt;
    }
    const std::string_view name = DecoderNameOf(header.format);
    QImageReader reader(&file, QByteArray(name.data(), static_cast<qsizetype>(name.size())));
    if (const QSize size = reader.size(); size.isValid()) {
        header.width = static_cast<std::uint64_t>(size.width());
        header.height = static_cast<std::uint64_t>(size.height());
        return header;
    }
    if (const auto sides = HeaderSizeOf(SpanOf(head))) {
        header.width = sides->first;
        header.height = sides->second;
        return header;
    }
    return std::nullopt;
}
