/*
 * Tallies a pattern's 1024 cells by palette colour, and from such a tally tells how many colours
 * occur.
 */
#include "design/ColorCounts.h"

ColorCountTable CountColors(const PatternTable& pattern) {
    ColorCountTable counts;
    for (int r = 1; r <= 32; ++r) {
        for (int c = 1; c <= 32; ++c) {
            const int v = pattern(r, c);
            // Also keeps the table index in range, since it has places for 1..15 only.
            if (v >= 1 && v <= 15) {
                ++counts(v);
            }
        }
    }
    return counts;
}

int ColorsInUse(const ColorCountTable& counts) {
    int used = 0;
    for (int k = 1; k <= 15; ++k) {
        used += counts(k) > 0 ? 1 : 0;
    }
    return used;
}
