// The whole picture intake of a large JPEG photo (decode, sample, paint the box) against decoding it
// alone: what the intake adds to the decoder should stay small.
#include "app/QtAppWindows.h"
#include "app/SurfaceWidget.h"
#include "convert/QtGuiPictureDecoder.h"
#include "convert/QtPictureIntake.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Answers every open dialog with one path; nothing else is asked of it here.
class OnePathPlatform final : public Platform {
public:
    explicit OnePathPlatform(std::string path) : path_(std::move(path)) {}
    void ShowMessage(const QString&) override {}
    std::optional<QString> AskText(const QString&, const QString&) override { return std::nullopt; }
    QImage ClipboardImage() override { return {}; }
    void SetClipboardImage(const QImage&) override {}
    bool OpenUrl(const QString&) override { return false; }
    std::string RunOpenDialog(const FileDialogRequest&) override { return path_; }
    std::string RunSaveDialog(const FileDialogRequest&) override { return {}; }

private:
    std::string path_;
};

// A 20-megapixel photo-like JPEG (5472 x 3648), written once.
const QString& LargeJpeg() {
    static QTemporaryDir dir;
    static const QString path = [] {
        QImage image(5472, 3648, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const unsigned noise =
                    (static_cast<unsigned>(x) * 2654435761u ^ static_cast<unsigned>(y) * 40503u) >> 27;
                line[x] = qRgb((x / 23 + noise) % 256, (y / 15 + noise) % 256, ((x + y) / 37) % 256);
            }
        }
        const QString file = dir.filePath("large.jpg");
        image.save(file, "JPG", 90);
        return file;
    }();
    return path;
}

void BM_DecodeLargeJpeg(benchmark::State& state) {
    const QString path = LargeJpeg();
    for (auto _ : state) {
        const QImage picture = DecodePictureFile(path);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_DecodeLargeJpeg)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The main window's part in an intake: its shared objects, the held picture and the painted box.
struct IntakeBench {
    Module1 module;
    OnePathPlatform platform{LargeJpeg().toStdString()};
    CdlgEx dialog{"."};
    AppWindows app{module, platform, dialog};
    MainWindowModel main;
    HeldPicture held;
    SurfaceWidget box{main.Original};

    IntakeBench() {
        box.resize(34, 34);
        box.show();
    }
    void Run(benchmark::State& state, Qt::MouseButton button) {
        for (auto _ : state) {
            TakePictureIn(app, held, main, button);
            box.repaint();
            benchmark::DoNotOptimize(main.Original);
        }
    }
};

void BM_IntakeLargeJpeg(benchmark::State& state) {
    IntakeBench().Run(state, Qt::LeftButton);
}
BENCHMARK(BM_IntakeLargeJpeg)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// What the intake adds to the decoder: sampling the held 20-megapixel picture and painting the box
// (the other button's road, which decodes nothing).
void BM_IntakeBeyondDecoding(benchmark::State& state) {
    IntakeBench bench;
    bench.held.image = DecodePictureFile(LargeJpeg());
    bench.Run(state, Qt::MiddleButton);
}
BENCHMARK(BM_IntakeBeyondDecoding)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
