// Any bytes as a picture file, through the row readers that sample a large picture while it is
// decoded: whenever one takes the file, the full decode must take it too and give the same box in
// every mode asked for (the default stretch, the area average, the middle square).
#include "FuzzRequire.h"
#include "convert/QtGuiPictureDecoder.h"
#include "convert/QtGuiRowReaders.h"
#include "convert/Sampling.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// Larger pictures are streamed but not decoded in full here: that would take too long a run.
constexpr std::int64_t kComparedPixels = 4'000'000;

QString& InputPath() {
    static QString path = QDir::temp().filePath(QStringLiteral("tessellon-row-reader-fuzz-%1").arg(getpid()));
    return path;
}

std::vector<SamplingRequest> Requests() {
    std::vector<SamplingRequest> requests(3);
    requests[1].options.sampling = Sampling::AreaAverage;
    requests[2].options.framing = Framing::MiddleSquare;
    requests[2].stretchOption = true;
    return requests;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication application(*argc, *argv);
    qInstallMessageHandler(Quiet);
    RaisePictureAllocationLimit(); // the program's own, which the row readers honour too
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        QFile file(InputPath());
        Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        Require(file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) ==
                static_cast<qint64>(size));
    }
    static const std::vector<SamplingRequest> requests = Requests();
    const std::optional<StreamedPicture> streamed = StreamPictureFile(InputPath(), requests);
    if (!streamed) {
        return 0;
    }
    Require(streamed->boxes.size() == requests.size());
    if (std::int64_t{streamed->width} * streamed->height > kComparedPixels) {
        return 0;
    }
    QImage full;
    try {
        full = DecodePictureFile(InputPath());
    } catch (const std::runtime_error&) {
        Require(false); // streamed, though the full decode refuses it
    }
    Require(full.width() == streamed->width && full.height() == streamed->height);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        CellBox expected(requests[i].box);
        SampleCells(ViewOf(full), requests[i].stretchOption, requests[i].options, expected);
        Require(streamed->boxes[i] == expected);
    }
    return 0;
}
