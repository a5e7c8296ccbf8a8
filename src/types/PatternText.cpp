/*
 * Turns a pattern into one digit per cell and back, both ways in row order, so reading written
 * text restores indices 0 to 15.
 */
#include "types/PatternText.h"

std::string PatternToHex(const PatternTable& pattern) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(1024);
    for (int r = 1; r <= 32; ++r) {
        for (int c = 1; c <= 32; ++c) {
            // The mask keeps the lookup inside the 16 digits: 16 becomes "0", -1 becomes "F".
            text += kDigits[pattern(r, c) & 0xF];
        }
    }
    return text;
}

std::optional<PatternTable> PatternFromHex(std::string_view text) {
    // Exactly 1024 characters also keep the row below within 1..32.
    if (text.size() != 1024) {
        return std::nullopt;
    }
    PatternTable pattern;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        int value = 0;
        if (ch >= '0' && ch <= '9') {
            value = ch - '0';
        } else if (ch >= 'A' && ch <= 'F') {
            value = ch - 'A' + 10;
        } else if (ch >= 'a' && ch <= 'f') {
            value = ch - 'a' + 10;
        } else {
            return std::nullopt;
        }
        // Character 33 is row 2, column 2.
        pattern(static_cast<int>(i / 32) + 1, static_cast<int>(i % 32) + 1) =
            static_cast<std::int16_t>(value);
    }
    return pattern;
}
