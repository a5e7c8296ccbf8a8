/*
 * Keeps a list of tick sets, most recent first, and turns it into text and back. Remember changes
 * the list while the program runs, and FromText rebuilds it in file order, which is the same
 * order. Both keep one entry a key, no entry without ticks and at most kPatterns entries. The rest
 * of the code relies on that order: the tail is what gets dropped.
 */
#include "design/TickMemory.h"

#include "types/PatternText.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::string_view kHeader = "Tessellon copy-along ticks 1";
constexpr char kDigits[] = "0123456789ABCDEF";

std::string TicksToHex(const CellTicks& ticks) {
    std::string text(256, '0');
    for (std::size_t i = 0; i < 256; ++i) {
        int digit = 0;
        for (std::size_t bit = 0; bit < 4; ++bit) {
            // The lowest bit is the first cell of the four: cells 1 and 3 ticked give 1 | 4 = 5.
            digit |= ticks[4 * i + bit] ? 1 << bit : 0;
        }
        text[i] = kDigits[digit];
    }
    return text;
}

int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') {
        return ch - '0';
    }
    // Capitals only, as TicksToHex writes them; a lower-case digit gives -1, and the whole line is
    // then refused.
    if (ch >= 'A' && ch <= 'F') {
        return ch - 'A' + 10;
    }
    return -1;
}

std::optional<CellTicks> TicksFromHex(std::string_view text) {
    if (text.size() != 256) {
        return std::nullopt;
    }
    CellTicks ticks;
    for (std::size_t i = 0; i < 256; ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0) {
            return std::nullopt;
        }
        for (std::size_t bit = 0; bit < 4; ++bit) {
            ticks[4 * i + bit] = (digit >> bit & 1) != 0;
        }
    }
    return ticks;
}

} // namespace

std::string TickKey(const PatternTable& pattern) {
    return PatternToHex(pattern);
}

std::optional<CellTicks> TickMemory::Recall(const std::string& key) const {
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
    if (found == entries_.end()) {
        return std::nullopt;
    }
    return found->ticks;
}

bool TickMemory::Remember(const std::string& key, const CellTicks& ticks, const std::string& replacing) {
    bool changed = false;
    if (!replacing.empty() && replacing != key) {
        changed = std::erase_if(entries_, [&](const Entry& e) { return e.key == replacing; }) > 0;
    }
    // Searched after the erasure above, which would have made an earlier iterator invalid.
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
    if (ticks.none()) {
        if (found != entries_.end()) {
            entries_.erase(found);
            changed = true;
        }
        return changed;
    }
    // Already in front with the same ticks, so nothing moves; `changed` may still be true from the
    // replaced entry.
    if (found != entries_.end() && found == entries_.begin() && found->ticks == ticks) {
        return changed;
    }
    if (found != entries_.end()) {
        entries_.erase(found);
    }
    entries_.insert(entries_.begin(), Entry{key, ticks});
    // The 101st entry pushes out the last, least recently ticked one.
    if (entries_.size() > kPatterns) {
        entries_.resize(kPatterns);
    }
    return true;
}

std::string TickMemory::ToText() const {
    std::string text(kHeader);
    text += '\n';
    for (const Entry& entry : entries_) {
        text += entry.key + ' ' + TicksToHex(entry.ticks) + '\n';
    }
    return text;
}

TickMemory TickMemory::FromText(std::string_view text) {
    TickMemory memory;
    bool first = true;
    while (!text.empty()) {
        // Without a newline, find gives npos, and min turns that into the end of the text, so the
        // last line needs none.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (std::exchange(first, false)) {
            if (line != kHeader) {
                return memory; // not a file of this kind
            }
            continue;
        }
        const std::size_t space = line.find(' ');
        if (space == std::string_view::npos || memory.entries_.size() == kPatterns) {
            continue;
        }
        const std::optional<PatternTable> pattern = PatternFromHex(line.substr(0, space));
        const std::optional<CellTicks> ticks = TicksFromHex(line.substr(space + 1));
        // The key is made again from the parsed pattern, so it matches what TickKey gives; of two
        // lines with one pattern the first, more recent, stays.
        if (pattern && ticks && ticks->any() && !memory.Recall(TickKey(*pattern))) {
            memory.entries_.push_back({TickKey(*pattern), *ticks});
        }
    }
    return memory;
}
