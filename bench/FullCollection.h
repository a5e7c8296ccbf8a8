#pragma once
// The largest collection a file may hold (32768 records, 17 367 040 bytes), every record named and
// drawn differently, for the benchmarks that save, load and list collections.
#include "collection/AcsFile.h"
#include "collection/PatternName.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline std::vector<PatternRecord> FullCollection() {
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

// Writes FullCollection() to `path`; false when it could not be written.
inline bool WriteFullCollection(const std::string& path) {
    return !WriteAcsFile(path, FullCollection()).has_value();
}
