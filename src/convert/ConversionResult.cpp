/*
 * Copies one palette's 1-based 32 x 32 layer out of the converted table, and builds the uniform
 * starting table.
 */
#include "convert/ConversionResult.h"

PatternTable ConversionResult::Pattern(int palette) const {
    PatternTable pattern;
    for (int r = 1; r <= 32; ++r) {
        for (int c = 1; c <= 32; ++c) {
            pattern(r, c) = converted(r, c, palette);
        }
    }
    return pattern;
}

ConvertedTable StartingConversion() {
    ConvertedTable start;
    start.Fill(15);
    return start;
}
