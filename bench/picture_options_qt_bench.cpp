// Area averaging a decoded 18-megapixel photo against decoding it in full: the average reads every
// pixel, and should cost no more than the decode that gave them.
#include "../tests/convert/JpegFixtures.h"
#include "convert/AreaSampling.h"
#include "convert/PictureFrame.h"
#include "convert/QtGuiPictureDecoder.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A camera's 18-megapixel photo (5184 x 3456, baseline), one of those the intake benchmark opens,
// written once.
const QString& PhotoJpeg() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const fixtures::LargePhoto& photo = fixtures::kLargePhotos[1];
        const QString file = dir.filePath(photo.name);
        photo.Write(file);
        return file;
    }();
    return path;
}

void BM_DecodePhoto18Megapixels(benchmark::State& state) {
    for (auto _ : state) {
        const QImage picture = DecodePictureFile(PhotoJpeg());
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_DecodePhoto18Megapixels)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_AreaAveragePhoto18Megapixels(benchmark::State& state) {
    const QImage picture = DecodePictureFile(PhotoJpeg());
    Surface box;
    for (auto _ : state) {
        AreaAveragePicture(ViewOf(picture), box);
        benchmark::DoNotOptimize(box);
    }
}
BENCHMARK(BM_AreaAveragePhoto18Megapixels)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The middle square of the same photo, as "Square from the middle" with "Area average" reads it.
void BM_AreaAverageMiddleSquare18Megapixels(benchmark::State& state) {
    const QImage picture = DecodePictureFile(PhotoJpeg());
    const PixelView square = FramedView(ViewOf(picture), MiddleSquare(picture.width(), picture.height()));
    Surface box;
    for (auto _ : state) {
        AreaAveragePicture(square, box);
        benchmark::DoNotOptimize(box);
    }
}
BENCHMARK(BM_AreaAverageMiddleSquare18Megapixels)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
