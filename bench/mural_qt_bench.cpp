// A 4 x 4 mural of an 18-megapixel progressive JPEG (area averages, perceptual matching, error
// diffusion), from the file to its JSON and the conversion alone, each against the anchor of a
// single pattern made of the same photo with the same options, in the same run.
#include "../tests/convert/JpegFixtures.h"
#include "OffscreenApplication.h"
#include "cli/ConvertCommand.h"
#include "cli/MuralCommand.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const fixtures::LargePhoto& Photo() {
    return fixtures::kLargePhotos[0]; // 5184 x 3456, progressive, quality 97
}

const std::string& PhotoPath() {
    static QTemporaryDir dir;
    static const std::string path = [] {
        OffscreenApplication<QGuiApplication>("mural_qt_bench");
        const QString file = QDir(dir.path()).filePath(Photo().name);
        return Photo().Write(file) ? file.toStdString() : std::string();
    }();
    return path;
}

MuralOptions Options(MuralSize size) {
    MuralOptions options;
    options.convert.picture = PhotoPath();
    options.convert.treatment.sampling = Sampling::AreaAverage;
    options.convert.treatment.matching = Matching::Perceptual;
    options.convert.treatment.dithering = Dithering::ErrorDiffusion;
    options.size = size;
    return options;
}

void BM_MuralFileToJson4x4(benchmark::State& state) {
    const MuralOptions options = Options({4, 4});
    for (auto _ : state) {
        benchmark::DoNotOptimize(MuralJson(MuralOfBox(MuralPictureBox(options), options)));
    }
}
BENCHMARK(BM_MuralFileToJson4x4)->Unit(benchmark::kMillisecond)->UseRealTime();

// The anchor: `convert` of the same file with the same options.
void BM_PatternFileToJson(benchmark::State& state) {
    const MuralOptions options = Options({1, 1});
    for (auto _ : state) {
        benchmark::DoNotOptimize(ConvertResultJson(ConvertPicture(options.convert.picture, options.convert)));
    }
}
BENCHMARK(BM_PatternFileToJson)->Unit(benchmark::kMillisecond)->UseRealTime();

// The conversion alone: the sampled 128 x 128 box into all 16 palettes, ranked, and the shared
// palette diffused over the whole box and cut into tiles.
void BM_MuralConversion4x4(benchmark::State& state) {
    const MuralOptions options = Options({4, 4});
    const CellBox box = MuralPictureBox(options);
    for (auto _ : state) {
        benchmark::DoNotOptimize(MuralOfBox(box, options));
    }
}
BENCHMARK(BM_MuralConversion4x4)->Unit(benchmark::kMillisecond)->UseRealTime();

// The anchor: the 32 x 32 box of the same photo converted with the same settings.
void BM_PatternConversion(benchmark::State& state) {
    const MuralOptions options = Options({1, 1});
    const Surface box = MuralPictureBox(options).Tile(0, 0);
    const ConvertPalettes palettes(options.convert);
    MersenneRandom random(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ConvertBox(box, palettes.InForce(), ConvertSettingsOf(options.convert),
                                            random, StartingConversion()));
    }
}
BENCHMARK(BM_PatternConversion)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
