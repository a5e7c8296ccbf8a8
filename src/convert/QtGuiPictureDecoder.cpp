#include "convert/QtGuiPictureDecoder.h"

#include "convert/IconImages.h"
#include "convert/PictureCompleteness.h"
#include "convert/PictureFormats.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// RGB32 is ARGB32 with every alpha 255, so a decoded photo is used as it is, without a second copy.
QImage ToViewableFormat(QImage image) {
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_RGB32) {
        image.convertTo(QImage::Format_ARGB32);
    }
    return image;
}

// The JPEG reader reports a file cut short only as a warning of the decoder's; while a picture is
// read, such warnings are caught here instead of going to the log.
thread_local QString* caughtJpegEnd = nullptr;

void CatchJpegEnd(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg && message.contains("premature end", Qt::CaseInsensitive) && caughtJpegEnd) {
        *caughtJpegEnd = message;
    }
}

class JpegEndCatcher {
public:
    JpegEndCatcher() : previous_(qInstallMessageHandler(CatchJpegEnd)) { caughtJpegEnd = &message_; }
    ~JpegEndCatcher() {
        caughtJpegEnd = nullptr;
        qInstallMessageHandler(previous_);
    }
    const QString& Message() const { return message_; }

private:
    QString message_;
    QtMessageHandler previous_;
};

[[noreturn]] void Fail(const std::string& why) {
    throw std::runtime_error(why);
}

// Opens the file for reading, refusing anything but a regular file before a byte is read: a named
// pipe would block the read until some writer came, a device might never end.
void OpenRegularFile(const QString& path, QFile& file) {
    const QByteArray name = QFile::encodeName(path);
    // Without O_NONBLOCK, opening a named pipe waits for a writer.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Fail(std::strerror(errno));
    }
    struct stat status {};
    const bool known = ::fstat(fd, &status) == 0;
    const int statError = errno;
    if (!known || !S_ISREG(status.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (!known) {
            Fail(std::strerror(statError));
        }
        if (S_ISDIR(status.st_mode)) {
            Fail("it is a folder, not a picture");
        }
        if (!S_ISREG(status.st_mode)) {
            Fail("it is not a regular file");
        }
        Fail(file.errorString().toStdString());
    }
}

std::span<const std::uint8_t> SpanOf(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())};
}

// Anything but a taken format: named when Qt knows it, else in the decoder's own words. A file too
// short to show all of its format's signature was cut short.
[[noreturn]] void RefuseFormat(QIODevice& device) {
    if (const std::string cutShort = TruncationOf(SpanOf(device.peek(kFormatHeadBytes))); !cutShort.empty()) {
        Fail(cutShort);
    }
    const QByteArray name = QImageReader::imageFormat(&device);
    if (!name.isEmpty()) {
        Fail(FormatRefusal(name.toStdString()));
    }
    device.seek(0);
    QImageReader reader(&device);
    QImage nothing;
    reader.read(&nothing);
    Fail(reader.errorString().toStdString());
}

} // namespace

void RaisePictureAllocationLimit() {
    QImageReader::setAllocationLimit(kPictureAllocationLimitMb);
}

QImage DecodePictureBytes(const QByteArray& bytes) {
    if (bytes.isEmpty()) {
        Fail("the file is empty");
    }
    const std::span<const std::uint8_t> data = SpanOf(bytes);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const PictureFormat format = PictureFormatOf(data);
    if (format == PictureFormat::Other) {
        RefuseFormat(buffer);
    }
    // The format is fixed, so that no other reader is ever tried on the bytes.
    const std::string_view name = DecoderNameOf(format);
    QImageReader reader(&buffer, QByteArray(name.data(), static_cast<qsizetype>(name.size())));
    reader.setAutoTransform(true); // phone photos store their turn in the EXIF orientation
    if (format == PictureFormat::Ico) {
        if (const std::optional<int> largest = LargestIconImage(data)) {
            reader.jumpToImage(*largest);
        }
    }
    // Before any pixel is decoded, while only the header has been read.
    if (const auto sides = PictureSizeOf(reader, bytes)) {
        if (const std::optional<std::string> tooLarge = SizeRefusal(sides->first, sides->second)) {
            Fail(*tooLarge);
        }
    }
    QImage image;
    {
        const JpegEndCatcher catcher;
        if (!reader.read(&image) || image.isNull()) {
            // Most decoders say only that they could not read the data when the file ends early.
            const std::string cutShort = TruncationOf(data);
            Fail(cutShort.empty() ? reader.errorString().toStdString() : cutShort);
        }
        if (!catcher.Message().isEmpty()) {
            Fail(catcher.Message().toStdString());
        }
    }
    const std::string cutShort = TruncationOf(data);
    if (!cutShort.empty()) {
        Fail(cutShort);
    }
    return ToViewableFormat(std::move(image));
}

QImage DecodePictureFile(const QString& path) {
    try {
        QFile file;
        OpenRegularFile(path, file);
        // A file of another kind is refused before it is read into memory.
        const QByteArray head = file.peek(static_cast<qint64>(kFormatHeadBytes));
        if (!head.isEmpty() && PictureFormatOf(SpanOf(head)) == PictureFormat::Other) {
            RefuseFormat(file);
        }
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            Fail(file.errorString().toStdString());
        }
        return DecodePictureBytes(bytes);
    } catch (const std::runtime_error& failure) {
        throw PictureFileError(path.toStdString(), failure.what());
    }
}

QImage PictureFromClipboardImage(const QImage& image) {
    if (image.isNull()) {
        throw std::runtime_error("The clipboard holds no picture.");
    }
    return ToViewableFormat(image);
}

std::optional<std::pair<std::uint64_t, std::uint64_t>> PictureSizeOf(QImageReader& reader,
                                                                     const QByteArray& bytes) {
    // The header first: Qt's readers give no size for some pictures past the limit, and a GIF's
    // reader gives its first frame's, while every frame is drawn on the whole logical screen.
    if (const auto header = HeaderSizeOf(SpanOf(bytes))) {
        return header;
    }
    const QSize size = reader.size();
    if (size.isValid()) {
        return std::pair{static_cast<std::uint64_t>(size.width()), static_cast<std::uint64_t>(size.height())};
    }
    return std::nullopt;
}

PixelView ViewOf(const QImage& image) {
    return {image.width(), image.height(), static_cast<std::ptrdiff_t>(image.bytesPerLine()),
            image.constBits()};
}
