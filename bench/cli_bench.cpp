// `acs list` of a full collection (32768 records, 17 367 040 bytes): the command as it is against
// the way it listed before, a character at a time into one string of the whole output (kept below
// as the anchor). Both read the same file and write to the same discarding stream.
#include "FullCollection.h"
#include "cli/AcsCommand.h"
#include "cli/CliCommands.h"
#include "cli/CliJson.h"
#include "collection/AcsFile.h"
#include "collection/PatternName.h"
#include "collection/PatternPacking.h"
#include "types/PatternText.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

// Counts what it is given and keeps none of it, as a terminal or a pipe that is read at once.
class DiscardBuffer : public std::streambuf {
public:
    std::int64_t written = 0;

protected:
    int overflow(int ch) override {
        ++written;
        return ch;
    }
    std::streamsize xsputn(const char*, std::streamsize count) override {
        written += count;
        return count;
    }
};

// The listing as the command made it before: the whole output built in memory, digit by digit.
std::string AnchorAcsListJson(std::span<const PatternRecord> records) {
    std::string out = "[";
    bool first = true;
    for (const PatternRecord& record : records) {
        out += first ? "\n  " : ",\n  ";
        first = false;
        out += "{\"name\": ";
        AppendJsonString(out, NameText(record.Name));
        out += ", \"palette\": " + std::to_string(record.Palette) + ", \"pattern\": ";
        AppendJsonString(out, PatternToHex(UnpackPattern(record.Bitmap)));
        out += "}";
    }
    out += records.empty() ? "]\n" : "\n]\n";
    return out;
}

// Lists a full collection written for the run with `listOnce(path, out)` as often as the state
// asks; a listing that fails skips the benchmark.
template <typename ListOnce> void ListBenchCollection(benchmark::State& state, ListOnce listOnce) {
    const std::string path = (std::filesystem::temp_directory_path() / "tessellon-bench-list.acs").string();
    if (!WriteFullCollection(path)) {
        state.SkipWithError("write failed");
        return;
    }
    DiscardBuffer buffer;
    std::ostream out(&buffer);
    for (auto _ : state) {
        if (!listOnce(path, out)) {
            state.SkipWithError("listing failed");
            break;
        }
    }
    state.counters["output_bytes"] =
        static_cast<double>(buffer.written) / static_cast<double>(state.iterations());
    std::filesystem::remove(path);
}

void ListFullCollectionAnchor(benchmark::State& state) {
    ListBenchCollection(state, [](const std::string& path, std::ostream& out) {
        const AcsReadResult read = ReadAcsFile(path);
        if (read.ok()) {
            out << AnchorAcsListJson(read.records);
        }
        return read.ok();
    });
}
BENCHMARK(ListFullCollectionAnchor)->Unit(benchmark::kMillisecond);

void ListFullCollection(benchmark::State& state) {
    std::ostringstream err;
    ListBenchCollection(state, [&err](const std::string& path, std::ostream& out) {
        return RunAcsCommand({"list", path}, out, err) == 0;
    });
}
BENCHMARK(ListFullCollection)->Unit(benchmark::kMillisecond);

} // namespace
