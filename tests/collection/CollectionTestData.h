#pragma once
// Small helpers for the collection tests: records, a started collection, files in a fresh folder.

#include "collection/PatternName.h"
#include "palette/ColorSets.h"
#include "state/Module1.h"
#include "types/PatternRecord.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace collection_test {

// A valid record: every cell `color` (1..15), in `palette`.
inline PatternRecord MakeRecord(const std::string& name, std::int16_t palette, int color = 1) {
    PatternRecord record;
    record.Name = StoreName(name);
    record.Palette = palette;
    record.Bitmap.fill(static_cast<std::uint8_t>(16 * color + color));
    return record;
}

// The shared state as start-up leaves it (collection empty, one blank spare entry), then `records`.
inline void StartCollection(Module1& module, const std::vector<PatternRecord>& records = {},
                            std::vector<float> random = {0.5f}) {
    module.Random = std::make_unique<FixedSequenceRandom>(std::move(random));
    ChooseColorSet(module, ColorSet::VendrickNew);
    module.AcsLast = -1;
    module.AcsEntries.assign(1, PatternRecord{});
    if (!records.empty()) {
        module.AcsEntries = records;
        module.AcsLast = static_cast<std::int16_t>(records.size() - 1);
    }
}

// The names in use, as stored.
inline std::vector<std::string> Names(const Module1& module) {
    std::vector<std::string> names;
    for (int i = 0; i <= module.AcsLast; ++i) {
        names.push_back(NameText(module.AcsEntries[static_cast<std::size_t>(i)].Name));
    }
    return names;
}

inline std::string Padded(const std::string& name) {
    return name + std::string(16 - name.size(), ' ');
}

// A new empty folder, removed with everything in it at the end of the test.
class TempFolder {
public:
    TempFolder() {
        std::random_device device;
        path_ = std::filesystem::temp_directory_path() / ("tessellon-collection-" + std::to_string(device()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& Path() const { return path_; }
    // The names of the files in the folder.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

private:
    std::filesystem::path path_;
};

inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace collection_test
