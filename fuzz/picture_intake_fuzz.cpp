// Any bytes as a picture file, through the decoder the window and the command line share: it must
// refuse them with a message or give a whole picture of a taken format, within the size limit and
// in 32-bit ARGB, that both kinds of sampling read without leaving it.
#include "FuzzRequire.h"
#include "convert/IconImages.h"
#include "convert/PictureCompleteness.h"
#include "convert/PictureFormats.h"
#include "convert/QtGuiPictureDecoder.h"
#include "convert/Sampling.h"
#include "types/Surface.h"

#include <QCoreApplication>
#include <QImageReader>
#include <cstdint>
#include <stdexcept>

namespace {

// The decoders' own warnings about broken files are expected here by the thousand.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The image format plugins are found through the application object.
    static QCoreApplication application(*argc, *argv);
    qInstallMessageHandler(Quiet);
    // A tiny file may claim a large picture; a small limit keeps each run quick. The size check
    // before decoding still works against the program's own limit.
    QImageReader::setAllocationLimit(16);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    // The checks over bytes must hold on anything, decoded or not.
    const std::string cutShort = TruncationOf(bytes);
    (void)LargestIconImage(bytes);
    (void)HeaderSizeOf(bytes);

    QImage picture;
    try {
        picture =
            DecodePictureBytes(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    } catch (const std::runtime_error& refused) {
        Require(refused.what()[0] != '\0');
        return 0;
    }
    Require(!picture.isNull());
    Require(PictureFormatOf(bytes) != PictureFormat::Other);
    Require(cutShort.empty());
    Require(picture.format() == QImage::Format_ARGB32 || picture.format() == QImage::Format_RGB32);
    Require(!SizeRefusal(static_cast<std::uint64_t>(picture.width()),
                         static_cast<std::uint64_t>(picture.height())));
    for (const bool stretch : {false, true}) {
        Surface box;
        SamplePicture(ViewOf(picture), stretch, box);
    }
    return 0;
}
