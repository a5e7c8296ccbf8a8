/*
 * Keeps the entries in use at indices 0 to AcsLast of AcsEntries, with AcsLast at -1 for an empty
 * collection. Adding, removing and replacing change AcsLast and the vector together, while moving
 * and removing are built from swaps of neighbours. The functions that return a row check the one
 * they are given first; the swap relies on an assert, so its callers must pass valid indices.
 */
#include "collection/CollectionOperations.h"

#include "collection/PatternName.h"
#include "collection/PatternPacking.h"

#include <cassert>
#include <cmath>
#include <utility>

namespace {

PatternRecord& Entry(Module1& module, int index) {
    assert(index >= 0 && index <= module.AcsLast);
    return module.AcsEntries[static_cast<std::size_t>(index)];
}

bool IsEntry(const Module1& module, int s) {
    return s >= 0 && s <= module.AcsLast;
}

} // namespace

int CollectionCount(const Module1& module) {
    return module.AcsLast + 1;
}

std::span<const PatternRecord> CollectionEntries(const Module1& module) {
    // AcsLast bounds the view, so spare entries past it are left out and -1 gives an empty span.
    return {module.AcsEntries.data(), static_cast<std::size_t>(CollectionCount(module))};
}

std::string GeneratedEntryName(Module1& module) {
    std::string name = "temp";
    for (int group = 0; group < 5; ++group) {
        // With Rnd() in [0, 1) the digit runs from 1 to 9: 0.5 * 9 is 4.5, floored to 4, plus 1
        // gives 5.
        const int digit = static_cast<int>(std::floor(static_cast<double>(module.Rnd()) * 9)) + 1;
        name += ' ';
        name += static_cast<char>('0' + digit);
    }
    return name + "  ";
}

bool AddCurrentPatternToCollection(Module1& module) {
    if (CollectionCount(module) >= kMaxAcsEntries) {
        return false;
    }
    PatternRecord record;
    record.Name = StoreName(GeneratedEntryName(module));
    record.Palette = module.CurrentPalette;
    record.Bitmap = PackPattern(module.PatternGrid);
    // Raised before the resize and the write, because CollectionCount and the bounds check in
    // Entry both read it.
    ++module.AcsLast;
    // The vector may hold spare blank entries past AcsLast (one at start-up).
    module.AcsEntries.resize(static_cast<std::size_t>(CollectionCount(module)));
    Entry(module, module.AcsLast) = record;
    return true;
}

void SwapCollectionEntries(Module1& module, std::int16_t a, std::int16_t b) {
    std::swap(Entry(module, a), Entry(module, b));
}

void LoadPatternFromCollection(Module1& module, std::int16_t index) {
    if (index < 0) {
        return;
    }
    const PatternRecord& entry = Entry(module, index);
    module.CurrentPalette = entry.Palette;
    module.PatternGrid = UnpackPattern(entry.Bitmap);
    module.PatternName = TrimmedNameText(entry.Name);
}

std::optional<int> ChangeEntryName(Module1& module, int s, const std::string& text) {
    if (!IsEntry(module, s)) {
        return std::nullopt;
    }
    Entry(module, s).Name = StoreName(text);
    return s;
}

std::optional<int> MoveEntryUp(Module1& module, int s) {
    if (s <= 0 || !IsEntry(module, s)) {
        return std::nullopt;
    }
    SwapCollectionEntries(module, static_cast<std::int16_t>(s - 1), static_cast<std::int16_t>(s));
    return s - 1;
}

std::optional<int> MoveEntryDown(Module1& module, int s) {
    // The last entry has nothing below it. In an empty collection AcsLast is -1, so this refuses
    // every row.
    if (s < 0 || s >= module.AcsLast) {
        return std::nullopt;
    }
    SwapCollectionEntries(module, static_cast<std::int16_t>(s), static_cast<std::int16_t>(s + 1));
    return s + 1;
}

std::optional<int> RemoveEntry(Module1& module, int s) {
    if (!IsEntry(module, s)) {
        return std::nullopt;
    }
    // The removed entry travels to the end; those after it move up one place, in order.
    for (int i = s; i < module.AcsLast; ++i) {
        SwapCollectionEntries(module, static_cast<std::int16_t>(i), static_cast<std::int16_t>(i + 1));
    }
    --module.AcsLast;
    module.AcsEntries.resize(static_cast<std::size_t>(CollectionCount(module)));
    // Of three entries, removing row 1 leaves AcsLast at 1 and selects row 1 again; removing row 2
    // selects row 1. Removing the only entry returns -1.
    return s <= module.AcsLast ? s : module.AcsLast;
}

void ReplaceCollection(Module1& module, std::vector<PatternRecord> records) {
    assert(records.size() <= static_cast<std::size_t>(kMaxAcsEntries));
    // Counted before the move below takes the records away. 32768 records give 32767, the largest
    // std::int16_t; none give -1.
    module.AcsLast = static_cast<std::int16_t>(static_cast<int>(records.size()) - 1);
    module.AcsEntries = std::move(records);
}

std::vector<std::string> CollectionListNames(const Module1& module) {
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(CollectionCount(module)));
    for (const PatternRecord& entry : CollectionEntries(module)) {
        names.push_back(NameText(entry.Name));
    }
    return names;
}
