#pragma once
// A palette's score summed over a whole box and, beside it, over each of the box's 32 x 32 tiles, cell
// by cell in the order the converter visits them. Over a single tile both sums take the same values in
// the same order, so they are equal bit for bit.

#include "types/CellBox.h"

#include <cstddef>
#include <vector>

class ScoreSums {
public:
    explicit ScoreSums(BoxSize size)
        : columns_(size.columns), tiles_(TileGridOf(size)),
          tileSums_(static_cast<std::size_t>(tiles_.Count())) {}

    // Cell i is at x = i % columns, y = i / columns.
    void Add(int cell, double value) {
        total_ += value;
        const int tile = TileOfCell(tiles_, cell % columns_, cell / columns_);
        if (tile >= 0) {
            tileSums_[static_cast<std::size_t>(tile)] += value;
        }
    }
    double Total() const { return total_; }
    const std::vector<double>& Tiles() const { return tileSums_; }

private:
    int columns_;
    TileGrid tiles_;
    double total_ = 0.0;
    std::vector<double> tileSums_;
};
