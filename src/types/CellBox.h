#pragma once
// A box of sampled cells of any size, cell (x, y) from the top-left corner: what the sampler makes
// of a picture. The "Original" box is 32 x 32; a picture laid over several patterns needs a larger
// one, which is cut into 32 x 32 tiles.

#include "types/PackedColor.h"
#include "types/Surface.h"

#include <cassert>
#include <cstddef>
#include <vector>

struct BoxSize {
    int columns = Surface::kSide;
    int rows = Surface::kSide;
    bool operator==(const BoxSize&) const = default;
};

class CellBox {
public:
    explicit CellBox(BoxSize size = {})
        : size_(size), cells_(static_cast<std::size_t>(size.columns) * static_cast<std::size_t>(size.rows)) {}

    BoxSize Size() const { return size_; }
    int CellCount() const { return static_cast<int>(cells_.size()); }
    PackedColor Cell(int x, int y) const { return cells_[Offset(x, y)]; }
    void SetCell(int x, int y, PackedColor color) { cells_[Offset(x, y)] = color; }
    void Fill(PackedColor color) { cells_.assign(cells_.size(), color); }
    bool operator==(const CellBox&) const = default;

    // The 32 x 32 cells of tile (tileColumn, tileRow), from 0; the box must hold that tile whole.
    Surface Tile(int tileColumn, int tileRow) const {
        Surface tile;
        for (int y = 0; y < Surface::kSide; ++y) {
            for (int x = 0; x < Surface::kSide; ++x) {
                tile.SetPixel(x, y, Cell(tileColumn * Surface::kSide + x, tileRow * Surface::kSide + y));
            }
        }
        return tile;
    }

private:
    std::size_t Offset(int x, int y) const {
        assert(x >= 0 && x < size_.columns && y >= 0 && y < size_.rows);
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(size_.columns) +
               static_cast<std::size_t>(x);
    }
    BoxSize size_;
    std::vector<PackedColor> cells_;
};

// A 32 x 32 surface as a box of the same cells.
inline CellBox CellBoxOf(const Surface& surface) {
    CellBox box;
    for (int y = 0; y < Surface::kSide; ++y) {
        for (int x = 0; x < Surface::kSide; ++x) {
            box.SetCell(x, y, surface.Pixel(x, y));
        }
    }
    return box;
}

// The whole 32 x 32 tiles of a box, across and down (cells past the last whole tile belong to none).
struct TileGrid {
    int columns = 1;
    int rows = 1;
    int Count() const { return columns * rows; }
    bool operator==(const TileGrid&) const = default;
};

inline TileGrid TileGridOf(BoxSize size) {
    return {size.columns / Surface::kSide, size.rows / Surface::kSide};
}

// The reading-order number (from 0) of the tile holding cell (x, y), or -1 when it lies in none.
inline int TileOfCell(const TileGrid& tiles, int x, int y) {
    const int column = x / Surface::kSide;
    const int row = y / Surface::kSide;
    return column < tiles.columns && row < tiles.rows ? row * tiles.columns + column : -1;
}
