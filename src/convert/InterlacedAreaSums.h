#pragma once
// Area sums of an interlaced picture read pass by pass. Rows of one parity (the picture's even
// rows) come in pieces over the first passes: each is gathered per box column, its pixels summed
// exactly as they come, until it is whole; the others come whole, in order, in the last pass, after
// every piece. Each row is then added to AreaSums in row order, as a picture read top to bottom
// adds it, so the box is the same bit for bit. What is held is half the rows x the box columns x
// sizeof(AreaSums::CellRow) (32 bytes): 5 MB for 10000 rows in a 32-column box.

#include "convert/AreaSampling.h"
#include "convert/PixelView.h"

#include <cstdint>
#include <vector>

class InterlacedAreaSums {
public:
    // The bytes held for `rows` rows of `columns` box columns.
    static std::uint64_t HeldBytes(int rows, int columns);

    // Rows of `sums` whose number has parity `piecedParity` come in pieces; `sums` must gather
    // cell rows (AreaSums::GathersCellRows) and outlive this.
    InterlacedAreaSums(AreaSums& sums, int rows, int piecedParity);

    // `count` Argb32 pixels of a pieced row, pixel k at column firstColumn + k * step.
    void AddPiece(int row, int firstColumn, int step, const std::uint32_t* argb, int count);
    // A row that comes whole; every pieced row above it is whole by now.
    void AddWholeRow(int row, const PixelView& pixels);
    // Every pixel given: adds the pieced rows not yet added.
    void Finish();

private:
    void AddPiecedRowsAbove(int row);

    AreaSums& sums_;
    int rows_ = 0;
    int piecedParity_ = 0;
    std::vector<AreaSums::CellRow> cells_; // per pieced row, one per box column
    int nextRow_ = 0;                      // the next row to add to the sums
};
