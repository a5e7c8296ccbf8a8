/*
 * Tallies the cells of each colour 1 to 15 in a 32 by 32 pattern, ignoring other values.
 */
#include "sheet/ColorCounts.h"

ColorCountTable CountColors(const PatternTable& pattern) {
    ColorCountTable counts;
    for (int r = 1; r <= 32; ++r) {
        for (int c = 1; c <= 32; ++c) {
            const int v = pattern(r, c);
            if (v >= 1 && v <= 15) {
                ++counts(v);
            }
        }
    }
    return counts;
}
