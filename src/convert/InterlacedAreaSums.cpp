/*
 * Puts the rows of an interlaced picture back into row order on their way to the area sums. Pieces
 * collect in cells_, where pieced row r has slot r / 2. A whole row first pushes out the pieced
 * rows above it, and Finish pushes out those left at the end. nextRow_ records how far the sums
 * have got, so a row's pieces must all come before any whole row below it.
 */
#include "convert/InterlacedAreaSums.h"

#include <cassert>

std::uint64_t InterlacedAreaSums::HeldBytes(int rows, int columns) {
    // Rounded up, since 5 rows have 3 even ones.
    return static_cast<std::uint64_t>((rows + 1) / 2) * static_cast<std::uint64_t>(columns) *
           sizeof(AreaSums::CellRow);
}

InterlacedAreaSums::InterlacedAreaSums(AreaSums& sums, int rows, int piecedParity)
    : sums_(sums), rows_(rows), piecedParity_(piecedParity),
      cells_(static_cast<std::size_t>((rows + 1) / 2) * static_cast<std::size_t>(sums.Columns())) {
    assert(sums.GathersCellRows());
}

void InterlacedAreaSums::AddPiece(int row, int firstColumn, int step, const std::uint32_t* argb, int count) {
    assert(row % 2 == piecedParity_ && row >= nextRow_);
    const auto columns = static_cast<std::size_t>(sums_.Columns());
    sums_.GatherCellRow(std::span(cells_.data() + static_cast<std::size_t>(row / 2) * columns, columns),
                        firstColumn, step, argb, count);
}

void InterlacedAreaSums::AddPiecedRowsAbove(int row) {
    const auto columns = static_cast<std::size_t>(sums_.Columns());
    for (; nextRow_ < row; ++nextRow_) {
        assert(nextRow_ % 2 == piecedParity_);
        sums_.AddCellRow(std::span(cells_.data() + static_cast<std::size_t>(nextRow_ / 2) * columns, columns),
                         nextRow_);
    }
}

void InterlacedAreaSums::AddWholeRow(int row, const PixelView& pixels) {
    assert(row % 2 != piecedParity_ && row >= nextRow_);
    AddPiecedRowsAbove(row);
    sums_.AddRow(pixels, row);
    nextRow_ = row + 1;
}

void InterlacedAreaSums::Finish() {
    AddPiecedRowsAbove(rows_);
}
