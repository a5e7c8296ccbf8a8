#pragma once
// The copy-along ticks kept between runs of the program: for each pattern the player has ticked
// cells of, which ones, keyed by the pattern's cells (as hexadecimal text), so that opening the same
// pattern again, from the collection or anywhere else, brings its ticks back. The most recently
// ticked patterns are kept, up to a limit.

#include "types/PatternTable.h"

#include <bitset>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using CellTicks = std::bitset<1024>; // bit n − 1 for cell number n

// The key of a pattern: its 1024 cells as hexadecimal digits.
std::string TickKey(const PatternTable& pattern);

class TickMemory {
public:
    static constexpr std::size_t kPatterns = 100;

    std::optional<CellTicks> Recall(const std::string& key) const;
    // The ticks of the pattern `key`, now the most recent; no ticks at all forget the pattern.
    // `replacing`, when another key, is the same pattern before an edit: its entry goes. Gives
    // whether anything changed.
    bool Remember(const std::string& key, const CellTicks& ticks, const std::string& replacing = {});

    std::size_t Size() const { return entries_.size(); }

    // One line of text a pattern, most recent first, under a first line that names the format.
    std::string ToText() const;
    // Lines that are not a pattern and its ticks are passed over, so a damaged file loses only them.
    static TickMemory FromText(std::string_view text);

private:
    struct Entry {
        std::string key;
        CellTicks ticks;
    };
    std::vector<Entry> entries_; // most recent first
};
