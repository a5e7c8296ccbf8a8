#include "convert/QtGuiPictureDecoder.h"

#include "convert/PictureCompleteness.h"

#include <QFile>
#include <QImageReader>
#include <stdexcept>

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

void ThrowIfCutShort(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0) {
        return;
    }
    const QByteArray head = file.read(static_cast<qint64>(kPictureHeadBytes));
    file.seek(file.size() - 1);
    const QByteArray last = file.read(1);
    const std::string why = TruncationOf(
        std::string_view(head.constData(), static_cast<std::size_t>(head.size())),
        static_cast<std::uint64_t>(file.size()), last.isEmpty() ? 0 : static_cast<unsigned char>(last[0]));
    if (!why.empty()) {
        throw std::runtime_error(why);
    }
}

} // namespace

QImage DecodePictureFile(const QString& path) {
    QImageReader::setAllocationLimit(kPictureAllocationLimitMb);
    QImageReader reader(path);
    reader.setAutoTransform(false);
    QImage image;
    {
        const JpegEndCatcher catcher;
        if (!reader.read(&image) || image.isNull()) {
            throw std::runtime_error(reader.errorString().toStdString());
        }
        if (!catcher.Message().isEmpty()) {
            throw std::runtime_error(catcher.Message().toStdString());
        }
    }
    ThrowIfCutShort(path);
    return ToViewableFormat(std::move(image));
}

QImage PictureFromClipboardImage(const QImage& image) {
    if (image.isNull()) {
        throw std::runtime_error("The clipboard holds no picture.");
    }
    return ToViewableFormat(image);
}

PixelView ViewOf(const QImage& image) {
    return {image.width(), image.height(), static_cast<std::ptrdiff_t>(image.bytesPerLine()),
            image.constBits()};
}
