// The two conversions of a 32 x 32 picture into all 16 palettes, the closest-colour one with each
// matching and dithering option, and stretching a large picture.
#include "convert/Conversion.h"
#include "convert/Sampling.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

// The palettes of the default set, all usable, and a box of varied colours.
struct ConversionState {
    ColorTables colors;
    ColorValidTable valid;
    Surface box;
    MersenneRandom random{7};
    ConvertedTable start = StartingConversion();
    ConversionState() {
        ChooseColorSet(colors, ColorSet::VendrickNew);
        valid.Fill(-1);
        std::mt19937 engine(11);
        std::uniform_int_distribution<int> component(0, 255);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                box.SetPixel(x, y, PackColor(component(engine), component(engine), component(engine)));
            }
        }
    }
    PalettesInForce Palettes() const { return {colors, valid}; }
};

void BM_ConvertClosestAll16(benchmark::State& state) {
    ConversionState s;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            ConvertClosest(s.box, s.Palettes(), Matching::RgbDistance, Dithering::None, s.start));
    }
}
BENCHMARK(BM_ConvertClosestAll16)->Unit(benchmark::kMicrosecond);

void BM_ConvertSpeckledAll16(benchmark::State& state) {
    ConversionState s;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ConvertSpeckled(s.box, s.Palettes(), s.random, s.start));
    }
}
BENCHMARK(BM_ConvertSpeckledAll16)->Unit(benchmark::kMicrosecond);

// The closest-colour conversion with the matching and dithering options.
void BM_ConvertClosestWithOptions(benchmark::State& state, Matching matching, Dithering dithering) {
    ConversionState s;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ConvertClosest(s.box, s.Palettes(), matching, dithering, s.start));
    }
}
BENCHMARK_CAPTURE(BM_ConvertClosestWithOptions, Perceptual, Matching::Perceptual, Dithering::None)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ConvertClosestWithOptions, RgbDiffusion, Matching::RgbDistance,
                  Dithering::ErrorDiffusion)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ConvertClosestWithOptions, PerceptualDiffusion, Matching::Perceptual,
                  Dithering::ErrorDiffusion)
    ->Unit(benchmark::kMicrosecond);

// A decoded 20-megapixel photo (5472 x 3648, 32-bit) stretched to 32 x 32.
void BM_Stretch20Megapixels(benchmark::State& state) {
    const int width = 5472;
    const int height = 3648;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    }
    const PixelView view{width, height, static_cast<std::ptrdiff_t>(width) * 4,
                         reinterpret_cast<const std::uint8_t*>(pixels.data())};
    Surface box;
    for (auto _ : state) {
        StretchPicture(view, box);
        benchmark::DoNotOptimize(box);
    }
}
BENCHMARK(BM_Stretch20Megapixels)->Unit(benchmark::kMicrosecond);

} // namespace
