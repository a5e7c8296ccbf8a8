#pragma once
// The seven passes of an interlaced PNG: pass p holds the pixels whose row is firstRow + i * rowStep
// and column firstColumn + k * columnStep, the passes a little finer each, the last one the odd rows
// whole. A pass with no column or no row in the picture is not in the file.

#include <array>

struct Adam7Pass {
    int firstColumn;
    int columnStep;
    int firstRow;
    int rowStep;
};

inline constexpr std::array<Adam7Pass, 7> kAdam7Passes = {{
    {0, 8, 0, 8},
    {4, 8, 0, 8},
    {0, 4, 4, 8},
    {2, 4, 0, 4},
    {0, 2, 2, 4},
    {1, 2, 0, 2},
    {0, 1, 1, 2},
}};

inline constexpr int kLastAdam7Pass = 6;

// How many of a picture's columns (rows) pass `pass` holds.
constexpr int Adam7PassColumns(int width, int pass) {
    const Adam7Pass& p = kAdam7Passes[static_cast<std::size_t>(pass)];
    return width > p.firstColumn ? (width - p.firstColumn + p.columnStep - 1) / p.columnStep : 0;
}
constexpr int Adam7PassRows(int height, int pass) {
    const Adam7Pass& p = kAdam7Passes[static_cast<std::size_t>(pass)];
    return height > p.firstRow ? (height - p.firstRow + p.rowStep - 1) / p.rowStep : 0;
}

// The pass in which row `row` of a picture `width` wide gets its last pixels.
constexpr int Adam7LastPassOfRow(int row, int width) {
    for (int pass = kLastAdam7Pass; pass > 0; --pass) {
        const Adam7Pass& p = kAdam7Passes[static_cast<std::size_t>(pass)];
        if (row % p.rowStep == p.firstRow && Adam7PassColumns(width, pass) > 0) {
            return pass;
        }
    }
    return 0;
}
