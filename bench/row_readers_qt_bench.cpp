// Whole-process intake of 18-megapixel GIF, TIFF and WebP photos through the row readers, against
// each format's reference decoder run on the same file in the same run: giftopnm for GIF,
// tiffinfo -D (which decodes every strip) for TIFF, dwebp for WebP. Every command writes to
// /dev/null. The pictures are made for the run from a photo-like picture with detail everywhere,
// by ImageMagick's convert (the reference decoders come from netpbm, libtiff-tools and webp).
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Times whole commands, process start included, that each decode one large photo. The first
// benchmark to ask for the photos builds one set of files in a temporary folder, and later ones
// reuse it. Each benchmark body picks a file, composes a shell command line and hands it to one
// shared timing loop. That loop refuses to start if the set is incomplete. Both sides of a
// comparison therefore pay the same shell overhead and read the same bytes.
constexpr int kWidth = 5184;
constexpr int kHeight = 3456;

struct Photos {
    // Owns the files: the folder is deleted with this object, so the paths below are good only
    // while it lives.
    QTemporaryDir dir;
    std::string gif, tiffLzw, tiffPlain, webpLossy, webpLossless;
    // Stays false on an early return or when one conversion fails, so a partial set is never
    // timed.
    bool ok = false;
    Photos() {
        const QString ppm = dir.filePath("photo.ppm");
        QFile file(ppm);
        if (!file.open(QIODevice::WriteOnly)) {
            return;
        }
        file.write(QByteArray("P6\n") + QByteArray::number(kWidth) + " " + QByteArray::number(kHeight) +
                   " 255\n");
        QByteArray row(kWidth * 3, '\0');
        // A fixed, nonzero seed gives the same pixels on every run; zero would stay zero through
        // the shifts and XORs below.
        std::uint32_t grain = 2463534242u;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                grain ^= grain << 13;
                grain ^= grain >> 17;
                grain ^= grain << 5;
                const int noise = static_cast<int>(grain % 16);
                // Squared distance from (2600, 1500), cut into bands that repeat every 48 steps.
                // At (0, 0) it is 9010000 / 2000 = 4505, and 4505 % 48 = 41. The sum peaks near
                // 10.6 million, well inside an int.
                const int ring = ((x - 2600) * (x - 2600) + (y - 1500) * (y - 1500)) / 2000 % 48;
                // Red can pass 255 and wraps: at most 215 + 47 + 15 = 277, stored as 21. Green and
                // blue stay within 0 to 255.
                row[3 * x] = static_cast<char>((x / 24 + ring + noise) & 0xFF);
                row[3 * x + 1] = static_cast<char>((y / 15 + noise) & 0xFF);
                row[3 * x + 2] = static_cast<char>((200 - y / 20 + ring / 2 + noise) & 0xFF);
            }
            file.write(row);
        }
        // Flushes buffered rows to disk before another process opens the file.
        file.close();
        gif = dir.filePath("photo.gif").toStdString();
        tiffLzw = dir.filePath("photo-lzw.tif").toStdString();
        tiffPlain = dir.filePath("photo-none.tif").toStdString();
        webpLossy = dir.filePath("photo-lossy.webp").toStdString();
        webpLossless = dir.filePath("photo-lossless.webp").toStdString();
        const std::string in = ppm.toStdString();
        // The && chain stops at the first failure. A GIF palette holds 256 colours at most, and
        // +dither turns dithering off during that reduction.
        ok = std::system(("convert '" + in + "' +dither -colors 256 '" + gif + "'").c_str()) == 0 &&
             std::system(("convert '" + in + "' -compress lzw '" + tiffLzw + "'").c_str()) == 0 &&
             std::system(("convert '" + in + "' -compress none '" + tiffPlain + "'").c_str()) == 0 &&
             std::system(("convert '" + in + "' -quality 85 '" + webpLossy + "'").c_str()) == 0 &&
             std::system(("convert '" + in + "' -define webp:lossless=true -define webp:method=1 '" +
                          webpLossless + "'")
                             .c_str()) == 0;
    }
};

// Built on the first call, which the benchmarks make while composing their command, so making the
// photos stays outside the timed loop.
const Photos& ThePhotos() {
    static const Photos photos;
    return photos;
}

// Runs the command once per iteration, waiting for it to end. A nonzero exit status marks the
// benchmark as failed and leaves the loop. The command's own error output is discarded, so the
// report names only the command line.
void RunCommand(benchmark::State& state, const std::string& command) {
    if (!ThePhotos().ok) {
        state.SkipWithError("the photos could not be made (is ImageMagick installed?)");
        return;
    }
    for (auto _ : state) {
        if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) {
            state.SkipWithError(("failed: " + command).c_str());
            return;
        }
    }
}

// The picture path is quoted but the options are not, so the shell splits "--sampling area" into
// two arguments.
std::string Convert(const std::string& picture, const std::string& options = {}) {
    return std::string("'") + TESSELLON_CLI_PATH + "' convert '" + picture + "' " + options;
}

void BM_GifTessellon(benchmark::State& s) {
    RunCommand(s, Convert(ThePhotos().gif));
}
void BM_GifTessellonArea(benchmark::State& s) {
    RunCommand(s, Convert(ThePhotos().gif, "--sampling area"));
}
void BM_GifGiftopnm(benchmark::State& s) {
    RunCommand(s, "giftopnm '" + ThePhotos().gif + "'");
}
void BM_TiffLzwTessellon(benchmark::State& s) {
    RunCommand(s, Convert(ThePhotos().tiffLzw));
}
void BM_TiffLzwTessellonArea(benchmark::State& s) {
    RunCommand(s, Convert(ThePhotos().tiffLzw, "--sampling area"));
}
void BM_TiffLzwTiffinfo(benchmark::State& s) {
    RunCommand(s, "tiffinfo -D '" + ThePhotos().tiffLzw + "'");
}
void BM_TiffPlainTessellon(benchmark::State& s) {
    RunCommand(s, Convert(ThePhotos().tiffPlain));
}
void BM_TiffPlainTiffinfo(benchmark::State& s) {
    RunCommand(s, "tiffinfo -D '" + ThePhotos().tiffPlain + "'");
}

void BM_WebpLossyTessellon(benchmark::State& s) {
    RunCommand(s, Convert(ThePhotos().webpLossy));
}
void BM_WebpLossyTessellonArea(benchmark::State& s) {
    RunCommand(s, Convert(ThePhotos().webpLossy, "--sampling area"));
}
void BM_WebpLossyDwebp(benchmark::State& s) {
    // Asking for PPM keeps dwebp from its default PNG output, whose compression would be timed
    // along with the decoding.
    RunCommand(s, "dwebp -quiet '" + ThePhotos().webpLossy + "' -ppm -o /dev/null");
}
void BM_WebpLosslessTessellon(benchmark::State& s) {
    RunCommand(s, Convert(ThePhotos().webpLossless));
}
void BM_WebpLosslessDwebp(benchmark::State& s) {
    RunCommand(s, "dwebp -quiet '" + ThePhotos().webpLossless + "' -ppm -o /dev/null");
}

} // namespace

// Wall-clock time is needed because the work happens in child processes, which this process's own
// CPU time doesn't count.
BENCHMARK(BM_GifTessellon)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GifTessellonArea)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GifGiftopnm)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TiffLzwTessellon)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TiffLzwTessellonArea)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TiffLzwTiffinfo)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TiffPlainTessellon)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TiffPlainTiffinfo)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WebpLossyTessellon)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WebpLossyTessellonArea)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WebpLossyDwebp)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WebpLosslessTessellon)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WebpLosslessDwebp)->Unit(benchmark::kMillisecond)->UseRealTime();
