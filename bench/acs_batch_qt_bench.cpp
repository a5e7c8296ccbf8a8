// A folder of 64 photos made into a collection: one `acs add` with every picture, against the shell
// loop the README showed before, one process per picture (the anchor). Both run the built
// tessellon-cli on the same files and write a fresh collection each time.
#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kPhotos = 64;

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

// Photos of 6 megapixels with detail everywhere (gradients, rings, grain), each a little different,
// saved at a camera's quality: about 2 MB each.
struct PhotoFolder {
    QTemporaryDir dir;
    std::vector<std::string> photos;
    PhotoFolder() {
        QImage image(3000, 2000, QImage::Format_RGB32);
        for (int n = 0; n < kPhotos; ++n) {
            std::uint32_t grain = 2463534242u + static_cast<std::uint32_t>(n);
            for (int y = 0; y < image.height(); ++y) {
                auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x) {
                    grain ^= grain << 13;
                    grain ^= grain >> 17;
                    grain ^= grain << 5;
                    const int noise = static_cast<int>(grain % 24) - 12;
                    const int ring = ((x - 1500 + 20 * n) * (x - 1500) + (y - 900) * (y - 900)) / 900 % 64;
                    row[x] = qRgb(std::clamp(40 + x / 16 + ring + noise, 0, 255),
                                  std::clamp(60 + y / 10 + noise, 0, 255),
                                  std::clamp(200 - y / 12 + 2 * n + noise, 0, 255));
                }
            }
            const QString path = dir.filePath(QStringLiteral("photo%1.jpg").arg(n, 2, 10, QChar('0')));
            image.save(path, "JPG", 92);
            photos.push_back(path.toStdString());
        }
    }
};

const PhotoFolder& Photos() {
    static const PhotoFolder folder;
    return folder;
}

void Run(benchmark::State& state, const std::string& command) {
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("tessellon-cli failed");
            return;
        }
    }
}

std::string Collection() {
    return Quoted(Photos().dir.filePath("pets.acs").toStdString());
}

void BM_AcsAddLoopOfProcesses(benchmark::State& state) {
    std::string command = "rm -f " + Collection() + "; for f in";
    for (const std::string& photo : Photos().photos) {
        command += " " + Quoted(photo);
    }
    command += "; do " + Quoted(TESSELLON_CLI_PATH) + " acs add " + Collection() +
               " --name \"$(basename \"${f%.jpg}\")\" --palette 15 --from \"$f\" || exit 1; done";
    Run(state, command);
}

void BM_AcsAddAllInOneCall(benchmark::State& state) {
    std::string command = "rm -f " + Collection() + "; " + Quoted(TESSELLON_CLI_PATH) + " acs add " +
                          Collection() + " --names-from-files --palette 15";
    for (const std::string& photo : Photos().photos) {
        command += " --from " + Quoted(photo);
    }
    Run(state, command);
}

} // namespace

BENCHMARK(BM_AcsAddLoopOfProcesses)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AcsAddAllInOneCall)->Unit(benchmark::kMillisecond)->UseRealTime();
