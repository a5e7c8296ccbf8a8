/*
 * Turns a mural's tiles into collection records and appends them in one step. AddMuralToCollection
 * first compares the free room with the tile count, then cuts off spare entries, and only then
 * appends what MuralRecords builds. Each record gets its name from MuralTileName through StoreName
 * and its bitmap from PackPattern.
 */
#include "collection/MuralCollection.h"

#include "collection/CollectionOperations.h"
#include "collection/PatternName.h"
#include "collection/PatternPacking.h"
#include "types/Windows1252.h"

std::string MuralTileName(const std::string& name, int row, int column) {
    const std::string place = " " + std::to_string(row) + "-" + std::to_string(column);
    std::string bytes = ToWindows1252(name); // one byte a character, as the record stores it
    // The place is plain ASCII, so its length is also its byte count; it must not exceed
    // kNameLength, because the subtraction is unsigned. "Castle Courtyard" at row 2, column 10
    // leaves 16 - 5 = 11 bytes and becomes "Castle Cour 2-10".
    const std::size_t room = PatternRecord::kNameLength - place.size();
    if (bytes.size() > room) {
        bytes.resize(room);
    }
    const std::string kept = TrimmedSpaces(FromWindows1252(bytes));
    // A blank name leaves just the place, without its leading space: "2-10".
    return kept.empty() ? place.substr(1) : kept + place;
}

std::vector<PatternRecord> MuralRecords(const Mural& mural, const std::string& name) {
    std::vector<PatternRecord> records;
    for (const MuralTile& tile : mural.tiles) {
        PatternRecord record;
        record.Name = StoreName(MuralTileName(name, tile.row, tile.column));
        record.Palette = static_cast<std::int16_t>(tile.palette);
        record.Bitmap = PackPattern(tile.pattern);
        records.push_back(record);
    }
    return records;
}

std::string MuralRoomProblem(int freeRecords, int tiles) {
    if (freeRecords >= tiles) {
        return {};
    }
    return "The collection has room for " + std::to_string(freeRecords) + " more pattern" +
           (freeRecords == 1 ? "" : "s") + ", and the mural has " + std::to_string(tiles) +
           " tiles: nothing was added.";
}

std::optional<std::string> AddMuralToCollection(Module1& module, const Mural& mural,
                                                const std::string& name) {
    const std::string problem =
        MuralRoomProblem(kMaxAcsEntries - CollectionCount(module), mural.size.Tiles());
    if (!problem.empty()) {
        return problem;
    }
    // The vector may hold spare blank entries past AcsLast (one at start-up).
    module.AcsEntries.resize(static_cast<std::size_t>(CollectionCount(module)));
    for (const PatternRecord& record : MuralRecords(mural, name)) {
        module.AcsEntries.push_back(record);
    }
    // AcsLast is the index of the last entry, not the count: six tiles in an empty collection give
    // 5.
    module.AcsLast = static_cast<std::int16_t>(module.AcsEntries.size() - 1);
    return std::nullopt;
}
