/*
 * Counts runs of equal neighbouring values along the rows of a cell grid or a 32 by 32 table. Runs
 * do not carry over from one row to the next, so a uniform table still counts 32.
 */
#include "convert/RowRunCount.h"

int RowRunCount(const CellIndices& indices, BoxSize size) {
    int runs = 0;
    for (int y = 0; y < size.rows; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(size.columns);
        for (int x = 0; x < size.columns; ++x) {
            const std::size_t at = row + static_cast<std::size_t>(x);
            // The first column opens a run without looking back, which keeps at - 1 inside the
            // row: 5 5 7 5 counts 3.
            if (x == 0 || indices[at] != indices[at - 1]) {
                ++runs;
            }
        }
    }
    return runs;
}

int RowRunCount(const PatternTable& pattern) {
    int runs = 0;
    for (int r = 1; r <= 32; ++r) {
        for (int c = 1; c <= 32; ++c) {
            if (c == 1 || pattern(r, c) != pattern(r, c - 1)) {
                ++runs;
            }
        }
    }
    return runs;
}

int RowRunCount(const ConvertedTable& converted, int palette) {
    int runs = 0;
    for (int r = 1; r <= 32; ++r) {
        for (int c = 1; c <= 32; ++c) {
            if (c == 1 || converted(r, c, palette) != converted(r, c - 1, palette)) {
                ++runs;
            }
        }
    }
    return runs;
}
