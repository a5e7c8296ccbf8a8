// Saving and loading a full collection: 32768 records, 17 367 040 bytes.
#include "collection/AcsFile.h"
#include "collection/PatternName.h"
#include "collection/PatternPacking.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<PatternRecord> FullCollection() {
    std::vector<PatternRecord> records(kMaxAcsEntries);
    for (std::size_t i = 0; i < records.size(); ++i) {
        PatternRecord& r = records[i];
        r.Name = StoreName("pattern " + std::to_string(i));
        r.Palette = static_cast<std::int16_t>(i % 16 + 1);
        for (std::size_t b = 0; b < r.Bitmap.size(); ++b) {
            const int left = static_cast<int>((i + b) % 15) + 1;
            const int right = static_cast<int>((i * 7 + b) % 15) + 1;
            r.Bitmap[b] = static_cast<std::uint8_t>(16 * left + right);
        }
    }
    return records;
}

std::string BenchFile() {
    return (std::filesystem::temp_directory_path() / "tessellon-bench-full.acs").string();
}

void SaveFullCollection(benchmark::State& state) {
    const std::vector<PatternRecord> records = FullCollection();
    const std::string path = BenchFile();
    for (auto _ : state) {
        if (WriteAcsFile(path, records)) {
            state.SkipWithError("save failed");
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kMaxAcsEntries * 530);
    std::filesystem::remove(path);
}
BENCHMARK(SaveFullCollection)->Unit(benchmark::kMillisecond);

void LoadFullCollection(benchmark::State& state) {
    const std::string path = BenchFile();
    WriteAcsFile(path, FullCollection());
    for (auto _ : state) {
        AcsReadResult result = ReadAcsFile(path);
        if (!result.ok() || result.records.size() != kMaxAcsEntries) {
            state.SkipWithError("load failed");
        }
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kMaxAcsEntries * 530);
    std::filesystem::remove(path);
}
BENCHMARK(LoadFullCollection)->Unit(benchmark::kMillisecond);

void ParseFullCollectionInMemory(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = SerializeAcs(FullCollection());
    for (auto _ : state) {
        AcsReadResult result = ParseAcs(bytes);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(ParseFullCollectionInMemory)->Unit(benchmark::kMillisecond);

void PackAndUnpackOnePattern(benchmark::State& state) {
    PatternTable pattern;
    for (int r = 1; r <= 32; ++r) {
        for (int c = 1; c <= 32; ++c) {
            pattern(r, c) = static_cast<std::int16_t>((r + c) % 15 + 1);
        }
    }
    for (auto _ : state) {
        const PatternBitmap bitmap = PackPattern(pattern);
        benchmark::DoNotOptimize(UnpackPattern(bitmap));
    }
}
BENCHMARK(PackAndUnpackOnePattern);

} // namespace
