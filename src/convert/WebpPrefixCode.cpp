/*
 * Reads the description of a prefix code from the stream and builds the lookup tables that decode
 * its symbols. A description either lists one or two symbols or gives a length for each symbol of
 * the alphabet, the lengths themselves being coded with a smaller code that is read first. Both
 * ways end in PrefixCode::FromLengths, which accepts only a usable set of lengths and lets
 * FillTables lay out a root table followed by second tables for longer codes. A bad description
 * yields no code.
 */
#include "convert/WebpPrefixCode.h"

#include <array>

namespace {

constexpr int kMaxLength = 15;
constexpr int kCodeLengthCodes = 19;
// The symbol each stored length belongs to, in stream order. A description may stop early, and the
// symbols it does not reach keep length 0.
constexpr std::array<int, kCodeLengthCodes> kCodeLengthOrder = {17, 18, 0, 1,  2,  3,  4,  5,  16, 6,
                                                                7,  8,  9, 10, 11, 12, 13, 14, 15};

// The next code after `key` among codes of `length` bits, the codes' bits reversed (the stream
// gives a code's first bit lowest).
std::uint32_t NextReversedCode(std::uint32_t key, int length) {
    // Adds one to a number whose highest bit is at the bottom: clears the run of ones from the top
    // and sets the next zero. Three-bit keys go 0, 4, 2, 6, 1, 5, 3, 7. The all-ones key has no
    // successor and comes back unchanged.
    std::uint32_t step = 1u << (length - 1);
    while (key & step) {
        step >>= 1;
    }
    return step ? (key & (step - 1)) + step : key;
}

// The bits of the second table that begins with codes of `length` bits: enough for the codes left
// that share its first root bits.
int SecondTableBits(const int counts[16], int length, int rootBits) {
    // `counts` must hold the codes not yet placed, the current one included. With 8 root bits, one
    // code of 9 bits and two of 10: 2 places less 1 leave 1, doubled to 2, less 2 leaves none, so
    // the table takes 2 bits.
    int left = 1 << (length - rootBits);
    while (length < kMaxLength) {
        left -= counts[length];
        if (left <= 0) {
            break;
        }
        ++length;
        left <<= 1;
    }
    return length - rootBits;
}

// The code lengths of a code stored as lengths: `lengthCode` codes each length or a repeat.
bool ReadCodeLengths(WebpBitReader& reader, const PrefixCode& lengthCode, std::span<std::uint8_t> lengths) {
    const int symbols = static_cast<int>(lengths.size());
    int maxSymbol = symbols;
    // An optional limit on how many codes are read, not on how many lengths they yield: a repeat
    // uses up one. Symbols left over when it runs out keep length 0.
    if (reader.Read(1)) {
        const int lengthBits = 2 + 2 * static_cast<int>(reader.Read(3));
        maxSymbol = 2 + static_cast<int>(reader.Read(lengthBits));
        if (maxSymbol > symbols) {
            return false;
        }
    }
    // What a repeat copies if no nonzero length came before it. Zero lengths do not replace it.
    int previous = 8;
    for (int symbol = 0; symbol < symbols && maxSymbol-- > 0;) {
        reader.Fill();
        const int code = lengthCode.ReadSymbol(reader);
        if (code < 16) {
            lengths[static_cast<std::size_t>(symbol++)] = static_cast<std::uint8_t>(code);
            previous = code != 0 ? code : previous;
            continue;
        }
        static constexpr int kExtraBits[] = {2, 3, 7};
        static constexpr int kRepeatOffsets[] = {3, 3, 11};
        // Code 16 repeats the last nonzero length 3 to 6 times; 17 and 18 write 3 to 10 and 11 to
        // 138 zeros. Code 18 with extra bits of 5 writes 16 zeros.
        const int repeat = static_cast<int>(reader.Read(kExtraBits[code - 16])) + kRepeatOffsets[code - 16];
        if (symbol + repeat > symbols) {
            return false;
        }
        const std::uint8_t length = code == 16 ? static_cast<std::uint8_t>(previous) : 0;
        for (int i = 0; i < repeat; ++i) {
            lengths[static_cast<std::size_t>(symbol++)] = length;
        }
    }
    return true;
}

// Each listed symbol gets length 1. If both are the same, or one is left out, a single symbol
// remains and FromLengths makes a code that takes no bits; if none remains, it gives no code.
std::optional<PrefixCode> ReadListedCode(WebpBitReader& reader, std::span<std::uint8_t> lengths) {
    const int symbols = static_cast<int>(reader.Read(1)) + 1;
    const int firstBits = reader.Read(1) ? 8 : 1;
    // A listed symbol past the alphabet is left out, as libwebp leaves it.
    const std::uint32_t first = reader.Read(firstBits);
    if (first < lengths.size()) {
        lengths[first] = 1;
    }
    if (symbols == 2) {
        const std::uint32_t second = reader.Read(8);
        if (second < lengths.size()) {
            lengths[second] = 1;
        }
    }
    return PrefixCode::FromLengths(lengths);
}

std::optional<PrefixCode> ReadLengthCodedCode(WebpBitReader& reader, std::span<std::uint8_t> lengths) {
    std::array<std::uint8_t, kCodeLengthCodes> lengthLengths{};
    const int stored = static_cast<int>(reader.Read(4)) + 4;
    for (int i = 0; i < stored; ++i) {
        lengthLengths[static_cast<std::size_t>(kCodeLengthOrder[static_cast<std::size_t>(i)])] =
            static_cast<std::uint8_t>(reader.Read(3));
    }
    const std::optional<PrefixCode> lengthCode = PrefixCode::FromLengths(lengthLengths);
    if (!lengthCode || !ReadCodeLengths(reader, *lengthCode, lengths)) {
        return std::nullopt;
    }
    return PrefixCode::FromLengths(lengths);
}

} // namespace

std::optional<PrefixCode> PrefixCode::FromLengths(std::span<const std::uint8_t> lengths) {
    int counts[16] = {};
    for (const std::uint8_t length : lengths) {
        if (length > kMaxLength) {
            return std::nullopt;
        }
        ++counts[length];
    }
    const int used = static_cast<int>(lengths.size()) - counts[0];
    if (used == 0) {
        return std::nullopt;
    }
    PrefixCode code;
    // A lone symbol fills the whole root table with length 0, whatever length it was given, so
    // decoding it uses up no bits.
    if (used == 1) {
        for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
            if (lengths[symbol] != 0) {
                code.table_.assign(kRootMask + 1, Entry{static_cast<std::uint16_t>(symbol), 0});
            }
        }
        return code;
    }
    // Only a complete code: neither more codes than the lengths allow nor fewer.
    int left = 1;
    // `left` is the number of codes still free at each length. Lengths 1, 2, 2 go 2 - 1 = 1, then
    // 2 - 2 = 0, and are complete; lengths 1, 2 leave one free and are refused.
    for (int length = 1; length <= kMaxLength; ++length) {
        left = (left << 1) - counts[length];
        if (left < 0) {
            return std::nullopt;
        }
    }
    if (left != 0) {
        return std::nullopt;
    }
    // The symbols in code order: by length, then by symbol.
    int offsets[16] = {};
    for (int length = 1; length < kMaxLength; ++length) {
        offsets[length + 1] = offsets[length] + counts[length];
    }
    std::vector<int> byLength(static_cast<std::size_t>(used));
    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
        if (lengths[symbol] != 0) {
            byLength[static_cast<std::size_t>(offsets[lengths[symbol]]++)] = static_cast<int>(symbol);
        }
    }
    code.FillTables(byLength, counts);
    return code;
}

// Places the codes in order and uses `counts` up as it goes. The order matters: codes with the
// same root bits come one after another, so one second table is open at a time.
void PrefixCode::FillTables(std::span<const int> byLength, int counts[16]) {
    table_.assign(kRootMask + 1, Entry{});
    std::size_t next = 0; // in byLength
    std::uint32_t key = 0;
    for (int length = 1; length <= kRootBits; ++length) {
        for (; counts[length] > 0; --counts[length]) {
            const Entry entry{static_cast<std::uint16_t>(byLength[next++]),
                              static_cast<std::uint8_t>(length)};
            // Fills every slot whose low bits are this code, whatever bits follow it: in a root of
            // 8 bits, a code of 3 bits takes 32 slots.
            for (std::uint32_t slot = key; slot <= kRootMask; slot += 1u << length) {
                table_[slot] = entry;
            }
            key = NextReversedCode(key, length);
        }
    }
    std::uint32_t root = kRootMask + 1; // no second table yet
    std::size_t second = 0;             // where the current second table starts
    int secondBits = 0;
    for (int length = kRootBits + 1; length <= kMaxLength; ++length) {
        for (; counts[length] > 0; --counts[length]) {
            if ((key & kRootMask) != root) {
                secondBits = SecondTableBits(counts, length, kRootBits);
                second = table_.size();
                table_.resize(second + (std::size_t{1} << secondBits));
                root = key & kRootMask;
                // A root entry with more than kRootBits bits holds the start of a second table,
                // counted from the start of table_, instead of a symbol.
                table_[root] = Entry{static_cast<std::uint16_t>(second),
                                     static_cast<std::uint8_t>(secondBits + kRootBits)};
            }
            const Entry entry{static_cast<std::uint16_t>(byLength[next++]),
                              static_cast<std::uint8_t>(length - kRootBits)};
            for (std::uint32_t slot = key >> kRootBits; slot < (1u << secondBits);
                 slot += 1u << (length - kRootBits)) {
                table_[second + slot] = entry;
            }
            key = NextReversedCode(key, length);
        }
    }
    // The second tables grew the vector a step at a time; a picture may hold a thousand codes.
    table_.shrink_to_fit();
}

std::optional<PrefixCode> ReadPrefixCode(WebpBitReader& reader, int alphabetSize) {
    std::vector<std::uint8_t> lengths(static_cast<std::size_t>(alphabetSize), 0);
    const bool listed = reader.Read(1) != 0;
    std::optional<PrefixCode> code =
        listed ? ReadListedCode(reader, lengths) : ReadLengthCodedCode(reader, lengths);
    // The reads above are not checked one by one, so a code built from bits past the end is
    // dropped here.
    if (reader.Overran()) {
        return std::nullopt;
    }
    return code;
}
