#pragma once
// Packed colours: R + 256 * G + 65536 * B in a signed 32-bit integer, the layout the screen uses.

#include <cstdint>

using PackedColor = std::int32_t;

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb&) const = default;
};

constexpr PackedColor PackColor(int red, int green, int blue) {
    return red + 256 * green + 65536 * blue;
}

constexpr PackedColor kBlack = PackColor(0, 0, 0);
constexpr PackedColor kWhite = PackColor(255, 255, 255);

// Splits blue first, then green, then red, which for a packed colour equals X mod 256.
constexpr Rgb SplitColor(PackedColor x) {
    const int blue = x / 65536;
    const int green = (x - 65536 * blue) / 256;
    const int red = x % 256;
    return {red, green, blue};
}

// Converts a colour written RRGGBB (red first, as the colour tables are written) to packed form.
constexpr PackedColor PackedFromRrggbb(std::uint32_t rrggbb) {
    return PackColor(static_cast<int>((rrggbb >> 16) & 0xFF), static_cast<int>((rrggbb >> 8) & 0xFF),
                     static_cast<int>(rrggbb & 0xFF));
}

// The reverse: a packed colour written as RRGGBB.
constexpr std::uint32_t RrggbbFromPacked(PackedColor x) {
    const Rgb c = SplitColor(x);
    return (static_cast<std::uint32_t>(c.red) << 16) | (static_cast<std::uint32_t>(c.green) << 8) |
           static_cast<std::uint32_t>(c.blue);
}
