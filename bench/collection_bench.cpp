// Saving and loading a full collection: 32768 records, 17 367 040 bytes.
#include "FullCollection.h"
#include "collection/AcsFile.h"
#include "collection/PatternPacking.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Times writing a full collection to disk, reading it back, parsing the same bytes from memory,
// and packing and unpacking a single pattern. The save and load runs share one path in the
// temporary folder. Each makes the file itself and removes it after its loop, so neither needs the
// other to have run first.
std::string BenchFile() {
    return (std::filesystem::temp_directory_path() / "tessellon-bench-full.acs").string();
}

void SaveFullCollection(benchmark::State& state) {
    const std::vector<PatternRecord> records = FullCollection();
    const std::string path = BenchFile();
    for (auto _ : state) {
        // WriteAcsFile returns a value only when it failed, so a true condition is the error case.
        if (WriteAcsFile(path, records)) {
            state.SkipWithError("save failed");
            break;
        }
    }
    // At 530 bytes a record, 32768 records make 17 367 040 bytes per iteration. The count is
    // widened first because 124 iterations already pass the signed 32-bit range.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kMaxAcsEntries * 530);
    std::filesystem::remove(path);
}
BENCHMARK(SaveFullCollection)->Unit(benchmark::kMillisecond);

void LoadFullCollection(benchmark::State& state) {
    const std::string path = BenchFile();
    if (!WriteFullCollection(path)) {
        state.SkipWithError("write failed");
        return;
    }
    for (auto _ : state) {
        AcsReadResult result = ReadAcsFile(path);
        // The size is checked too, so that a short read is not timed as a full load.
        if (!result.ok() || result.records.size() != kMaxAcsEntries) {
            state.SkipWithError("load failed");
            break;
        }
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kMaxAcsEntries * 530);
    std::filesystem::remove(path);
}
BENCHMARK(LoadFullCollection)->Unit(benchmark::kMillisecond);

void ParseFullCollectionInMemory(benchmark::State& state) {
    // Serialized once before the loop, which keeps disk access and record building out of the
    // timing.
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
