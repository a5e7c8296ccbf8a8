// The whole picture intake of a large JPEG photo (decode, sample, paint the box) against decoding it
// alone: what the intake adds to the decoder should stay small. Then photos as users open them (18
// megapixels progressive and baseline at quality 97, 100 megapixels baseline) against a plain full
// decode of the same file through libjpeg-turbo, as djpeg does it.
//
// Memory is measured outside the benchmark loop, one intake per process:
//   intake_qt_bench --write-photos DIR      writes the photos into DIR
//   intake_qt_bench --take-in FILE...       window intakes, one after another; prints what is held
//   intake_qt_bench --decode-fully FILE     one plain full decode
// each run under /usr/bin/time -v for its peak resident size.
#include "../tests/convert/JpegFixtures.h"
#include "app/QtAppWindows.h"
#include "app/QtPictureIntake.h"
#include "convert/QtGuiPictureDecoder.h"
#include "convert/Sampling.h"
#include "widgets/SurfaceWidget.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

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
    SaveChoice AskSaveChanges(const QString&) override { return SaveChoice::Cancel; }
    bool ChoosePrinter(QPrinter&) override { return false; }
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
    OnePathPlatform platform;
    CdlgEx dialog{"."};
    AppWindows app{module, platform, dialog};
    MainWindowModel main;
    HeldPicture held;
    SurfaceWidget box{main.Original};

    IntakeBench() : IntakeBench(LargeJpeg().toStdString()) {}
    explicit IntakeBench(std::string path) : platform(std::move(path)) {
        box.resize(34, 34);
        box.show();
    }
    void Run(benchmark::State& state, Qt::MouseButton button) {
        for (auto _ : state) {
            TakePictureIn(app.platform, app.dialog, held, main, IntakeOfButton(button));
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

using fixtures::kLargePhotos;

bool WritePhotos(const QString& folder) {
    for (const fixtures::LargePhoto& photo : kLargePhotos) {
        if (!photo.Write(QDir(folder).filePath(photo.name))) {
            return false;
        }
    }
    return true;
}

const QString& PhotoFolder() {
    static QTemporaryDir dir;
    static const bool written = WritePhotos(dir.path());
    static const QString folder = written ? dir.path() : QString();
    return folder;
}

std::string PhotoPath(const fixtures::LargePhoto& photo) {
    return QDir(PhotoFolder()).filePath(photo.name).toStdString();
}

// Reads a file through libjpeg-turbo with the library's defaults. With `everyRow`, what djpeg does
// with it, without writing it out. Without, every row is skipped but the last, so the file is only
// entropy-decoded (and, progressive, its coefficients gathered): what no reader of the whole file
// can go below with this library.
std::size_t DecodeWithLibjpeg(const std::string& path, bool everyRow) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return 0;
    }
    jpeg_decompress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    std::vector<JSAMPLE> line(static_cast<std::size_t>(info.output_width) * info.output_components);
    if (!everyRow) {
        jpeg_skip_scanlines(&info, info.output_height - 1);
    }
    std::size_t sum = 0;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = line.data();
        jpeg_read_scanlines(&info, &row, 1);
        sum += line[info.output_scanline % line.size()];
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return sum;
}

std::size_t DecodeFully(const std::string& path) {
    return DecodeWithLibjpeg(path, true);
}

void BM_PhotoEntropyDecodeOnly(benchmark::State& state) {
    const std::string path = PhotoPath(kLargePhotos[state.range(0)]);
    state.SetLabel(kLargePhotos[state.range(0)].name);
    for (auto _ : state) {
        benchmark::DoNotOptimize(DecodeWithLibjpeg(path, false));
    }
}
BENCHMARK(BM_PhotoEntropyDecodeOnly)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PhotoFullDecode(benchmark::State& state) {
    const std::string path = PhotoPath(kLargePhotos[state.range(0)]);
    state.SetLabel(kLargePhotos[state.range(0)].name);
    for (auto _ : state) {
        benchmark::DoNotOptimize(DecodeFully(path));
    }
}
BENCHMARK(BM_PhotoFullDecode)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The whole intake as the window does it: open, decode what is needed, sample, hold, paint.
void BM_PhotoIntake(benchmark::State& state) {
    state.SetLabel(kLargePhotos[state.range(0)].name);
    IntakeBench(PhotoPath(kLargePhotos[state.range(0)])).Run(state, Qt::LeftButton);
}
BENCHMARK(BM_PhotoIntake)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The road every picture took before: Qt's full decode, then the stretch of the decoded picture.
void BM_PhotoIntakeThroughQtFullDecode(benchmark::State& state) {
    const QString path = QString::fromStdString(PhotoPath(kLargePhotos[state.range(0)]));
    state.SetLabel(kLargePhotos[state.range(0)].name);
    for (auto _ : state) {
        Surface box;
        SamplePicture(ViewOf(DecodePictureFile(path)), false, box);
        benchmark::DoNotOptimize(box);
    }
}
BENCHMARK(BM_PhotoIntakeThroughQtFullDecode)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

PictureOptions AreaAveraging() {
    PictureOptions options;
    options.sampling = Sampling::AreaAverage;
    return options;
}

// With an option that reads the whole picture (area averaging), the window's intake decodes the
// photo once for the stretch it holds and the options' sampling ...
void BM_PhotoIntakeAreaAverage(benchmark::State& state) {
    state.SetLabel(kLargePhotos[state.range(0)].name);
    IntakeBench bench(PhotoPath(kLargePhotos[state.range(0)]));
    bench.main.Picture = AreaAveraging();
    bench.Run(state, Qt::LeftButton);
}
BENCHMARK(BM_PhotoIntakeAreaAverage)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// ... where taking it in and sampling it as two steps reads it twice: the fast stretch, then the
// full decode.
void BM_PhotoTakenThenSampledAreaAverage(benchmark::State& state) {
    const QString path = QString::fromStdString(PhotoPath(kLargePhotos[state.range(0)]));
    state.SetLabel(kLargePhotos[state.range(0)].name);
    const PictureOptions options = AreaAveraging();
    for (auto _ : state) {
        const HeldPicture held = TakePictureFile(path);
        Surface box;
        held.Sample(false, options, box);
        benchmark::DoNotOptimize(box);
    }
}
BENCHMARK(BM_PhotoTakenThenSampledAreaAverage)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

long ResidentKib(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::stol(line.substr(std::strlen(field)));
        }
    }
    return -1;
}

// Takes the pictures in one after another into one window, as a user opening photo after photo.
int TakeInEach(const std::vector<std::string>& paths) {
    IntakeBench bench(paths.front());
    for (const std::string& path : paths) {
        bench.platform = OnePathPlatform(path);
        const long before = ResidentKib("VmRSS:");
        if (!TakePictureIn(bench.app.platform, bench.app.dialog, bench.held, bench.main,
                           PictureIntake::FromFile)) {
            return 1;
        }
        bench.box.repaint();
        const HeldPicture& held = bench.held;
        std::printf("%s: %d x %d; held: pixels %lld bytes, stretch %zu bytes; resident before %ld KiB, "
                    "after %ld KiB, peak so far %ld KiB\n",
                    path.c_str(), held.Width(), held.Height(),
                    static_cast<long long>(held.image.sizeInBytes()),
                    held.stretched ? sizeof(Surface) : std::size_t{0}, before, ResidentKib("VmRSS:"),
                    ResidentKib("VmHWM:"));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    RaisePictureAllocationLimit(); // as the program does at start
    if (argc == 3 && std::strcmp(argv[1], "--write-photos") == 0) {
        return WritePhotos(argv[2]) ? 0 : 1;
    }
    if (argc >= 3 && std::strcmp(argv[1], "--take-in") == 0) {
        return TakeInEach(std::vector<std::string>(argv + 2, argv + argc));
    }
    if (argc == 3 && std::strcmp(argv[1], "--decode-fully") == 0) {
        const std::size_t checksum = DecodeFully(argv[2]);
        std::printf("checksum %zu; peak %ld KiB\n", checksum, ResidentKib("VmHWM:"));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
