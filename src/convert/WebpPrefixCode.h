#pragma once
// The prefix (Huffman) codes of lossless WebP: read from the stream as the format stores them, and
// decoded through a table of the next 8 bits, with a second table for each longer code's first 8
// bits.

#include "convert/WebpBitReader.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class PrefixCode {
public:
    // The canonical code of these code lengths (0 for a symbol not used); nothing when they make
    // no complete code. One symbol alone takes no bits.
    static std::optional<PrefixCode> FromLengths(std::span<const std::uint8_t> lengths);

    // The next symbol; the reader must have at least 15 bits ready (Fill).
    int ReadSymbol(WebpBitReader& reader) const {
        const std::uint32_t bits = reader.Peek();
        const Entry* entry = &table_[bits & kRootMask];
        if (entry->bits > kRootBits) {
            reader.Skip(kRootBits);
            entry = &table_[entry->value + ((bits >> kRootBits) & ((1u << (entry->bits - kRootBits)) - 1))];
        }
        reader.Skip(entry->bits);
        return entry->value;
    }

private:
    static constexpr int kRootBits = 8;
    static constexpr std::uint32_t kRootMask = (1u << kRootBits) - 1;

    // A symbol and its length, or in the root table for a longer code: where its second table
    // starts and that table's bits plus the root's.
    struct Entry {
        std::uint16_t value = 0;
        std::uint8_t bits = 0;
    };

    void FillTables(std::span<const int> byLength, int counts[16]);

    std::vector<Entry> table_;
};

// Reads a prefix code of `alphabetSize` symbols as the stream stores it (a short list of one or two
// symbols, or code lengths coded in their own prefix code); nothing when it is not a valid code.
std::optional<PrefixCode> ReadPrefixCode(WebpBitReader& reader, int alphabetSize);
