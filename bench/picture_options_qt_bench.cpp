// Area averaging a decoded 18-megapixel photo against decoding it in full: the average reads every
// pixel, and should cost no more than the decode that gave them.
#include "convert/AreaSampling.h"
#include "convert/PictureFrame.h"
#include "convert/QtGuiPictureDecoder.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// An 18-megapixel photo-like JPEG (5184 x 3456, as a common camera writes) at quality 95, written once.
const QString& PhotoJpeg() {
    static QTemporaryDir dir;
    static const QString path = [] {
        QImage image(5184, 3456, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const unsigned noise =
                    (static_cast<unsigned>(x) * 2654435761u ^ static_cast<unsigned>(y) * 40503u) >> 27;
                line[x] = qRgb((x / 19 + noise) % 256, (y / 13 + noise) % 256, ((x + y) / 31) % 256);
            }
        }
        const QString file = dir.filePath("photo.jpg");
        image.save(file, "JPG", 95);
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
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
