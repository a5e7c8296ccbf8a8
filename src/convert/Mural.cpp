/*
 * Turns a picture into a grid of 32 x 32 patterns. SampleMural finds the frame, checks it against
 * the mural's size and samples it into one box; ConvertMural converts that box in all 16 palettes,
 * decides each tile's palette, and only then cuts the tiles out. Cell data stays in whole-box
 * order, y * columns + x, until the cut, so every tile lookup needs the box's column count. Tile
 * rows and columns count from 1 in MuralTile but from 0 in TilePattern.
 */
#include "convert/Mural.h"

#include "convert/PatternDifference.h"
#include "convert/PictureFrame.h"
#include "convert/Sampling.h"
#include "convert/SideBySide.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <stdexcept>

namespace {

std::string SizeText(int columns, int rows) {
    return std::to_string(columns) + " x " + std::to_string(rows);
}

// Which palette each tile takes, in reading order.
std::vector<int> TilePalettes(const BoxConversion& converted, const MuralSize& size,
                              const MuralPalette& rule) {
    // The shared rule needs no branch of its own: every tile starts with the palette ranked best
    // over the whole box.
    std::vector<int> palettes(static_cast<std::size_t>(size.Tiles()), converted.rank.best);
    if (rule.rule == MuralPaletteRule::Chosen) {
        std::fill(palettes.begin(), palettes.end(), rule.chosen);
    } else if (rule.rule == MuralPaletteRule::EachTile) {
        for (std::size_t t = 0; t < palettes.size(); ++t) {
            palettes[t] = RankPalettes(converted.tileScores[t]).best;
        }
    }
    return palettes;
}

// Palette p's cells of the whole box as converted, cleaned up as the settings say the first time
// they are asked for.
class PaletteCells {
public:
    PaletteCells(const CellBox& box, const CellLabs& labs, const PalettesInForce& palettes,
                 const ConverterSettings& settings, BoxConversion& converted)
        : box_(box), labs_(labs), palettes_(palettes), settings_(settings), converted_(converted) {}

    // Cleans a palette's cells over the whole box, not tile by tile, so tiles that share a palette
    // are cut from the same result. The unfinished cells are moved out of converted_ and the
    // finished ones stored back in their place; finished_ keeps a second request from cleaning
    // them again. `palette` must be 1..16. The reference points into converted_, which has to
    // outlive its use.
    const CellIndices& Of(int palette) {
        const auto p = static_cast<std::size_t>(palette - 1);
        if (!finished_[p]) {
            converted_.indices[p] = CleanedUpPattern(box_, labs_, palettes_, palette, settings_.cleanup,
                                                     std::move(converted_.indices[p]));
            finished_[p] = true;
        }
        return converted_.indices[p];
    }

private:
    const CellBox& box_;
    const CellLabs& labs_;
    const PalettesInForce& palettes_;
    const ConverterSettings& settings_;
    BoxConversion& converted_;
    std::array<bool, 16> finished_{};
};

// Tile (column, row), from 0, of a palette's cells; cells without a usable colour hold 15.
PatternTable TilePattern(const CellIndices& cells, int boxColumns, int tileColumn, int tileRow) {
    PatternTable pattern;
    for (int r = 1; r <= 32; ++r) {
        for (int c = 1; c <= 32; ++c) {
            // In a box 64 columns wide, the first cell of tile (1, 0) is x = 32, y = 0, so index
            // 32.
            const int x = tileColumn * 32 + c - 1;
            const int y = tileRow * 32 + r - 1;
            const std::int16_t k = cells[static_cast<std::size_t>(y * boxColumns + x)];
            pattern(r, c) = k == 0 ? std::int16_t{15} : k;
        }
    }
    return pattern;
}

// The 1024 cells of `tile`, rows from the top, out of the whole box's.
CellLabs TileLabs(const CellLabs& box, int boxColumns, const MuralTile& tile) {
    CellLabs cells;
    cells.reserve(kPatternCells);
    for (int y = 0; y < 32; ++y) {
        const auto row =
            static_cast<std::size_t>(((tile.row - 1) * 32 + y) * boxColumns + (tile.column - 1) * 32);
        cells.insert(cells.end(), box.begin() + static_cast<std::ptrdiff_t>(row),
                     box.begin() + static_cast<std::ptrdiff_t>(row + 32));
    }
    return cells;
}

} // namespace

bool IsMuralSize(const MuralSize& size) {
    return size.columns >= 1 && size.columns <= kMostMuralTiles && size.rows >= 1 &&
           size.rows <= kMostMuralTiles;
}

BoxSize MuralBox(const MuralSize& size) {
    return {size.columns * Surface::kSide, size.rows * Surface::kSide};
}

FrameRect MiddleOfShape(int width, int height, const MuralSize& size) {
    // The unit is the side in pixels of one tile's square, limited by the tighter direction. A
    // 1000 x 700 picture for 3 x 2 tiles gives min(333, 350) = 333, so a 999 x 666 frame at (0,
    // 17).
    const int unit = std::min(width / size.columns, height / size.rows);
    const int w = unit * size.columns;
    const int h = unit * size.rows;
    return {(width - w) / 2, (height - h) / 2, w, h};
}

FrameRect MuralFrameOf(const PictureOptions& options, int width, int height, const MuralSize& size) {
    const FrameRect frame = options.framing == Framing::MiddleSquare ? MiddleOfShape(width, height, size)
                                                                     : FrameOf(options, width, height);
    const BoxSize box = MuralBox(size);
    // A single tile is exempt, so a picture smaller than 32 x 32 can still become one pattern.
    if (size.Tiles() > 1 && (frame.width < box.columns || frame.height < box.rows)) {
        throw std::invalid_argument(
            "The part of the picture to convert is " + SizeText(frame.width, frame.height) +
            " pixels, fewer than the " + SizeText(box.columns, box.rows) + " cells of a " +
            SizeText(size.columns, size.rows) + " mural: choose fewer tiles or a larger picture.");
    }
    return frame;
}

CellBox SampleMural(const PixelView& picture, bool stretchOption, const PictureOptions& options,
                    const MuralSize& size) {
    CellBox box(MuralBox(size));
    // Dealt with before the framing, because MuralFrameOf throws for several tiles when the frame
    // is smaller than the box.
    if (picture.width <= 0 || picture.height <= 0) {
        SampleCells(picture, stretchOption, options, box); // white, as a pattern would be
        return box;
    }
    // The frame is found here, with the mural's shape, and handed on as chosen.
    PictureOptions framed = options;
    framed.framing = Framing::ChosenSquare;
    framed.chosen = MuralFrameOf(options, picture.width, picture.height, size);
    SampleCells(picture, stretchOption, framed, box);
    return box;
}

const MuralTile& Mural::Tile(int row, int column) const {
    // Only the assert guards the range; the index below is not checked.
    assert(row >= 1 && row <= size.rows && column >= 1 && column <= size.columns);
    return tiles[static_cast<std::size_t>((row - 1) * size.columns + (column - 1))];
}

Mural ConvertMural(const CellBox& box, const MuralSize& size, const PalettesInForce& palettes,
                   const ConverterSettings& settings, const MuralPalette& rule, RandomSource& random) {
    assert(box.Size() == MuralBox(size));
    // The clean-up changes no score, so all 16 palettes are converted without it and only those the
    // tiles take are cleaned up. (Diffusion does change the scores: palettes are ranked by their
    // diffused patterns, so every one is diffused over the whole box.)
    ConverterSettings uncleaned = settings;
    uncleaned.cleanup = 0;
    BoxConversion converted = ConvertCells(box, palettes, uncleaned, random);
    // The box's cells are put into CIELAB once, for both the clean-up and the tiles' differences.
    const CellLabs labs = CellLabsOf(box);

    Mural mural;
    mural.size = size;
    mural.original = box;
    mural.rule = rule;
    mural.scores = converted.scores;
    mural.rank = converted.rank;
    mural.bestText = converted.bestText;
    const std::vector<int> tilePalettes = TilePalettes(converted, size, rule);
    mural.palette = rule.rule == MuralPaletteRule::EachTile ? 0 : tilePalettes.front();

    // From here on the cells refer to `converted` and change its indices, while the scores and
    // ranking were copied out above.
    PaletteCells cells(box, labs, palettes, settings, converted);
    // One tile after another, because asking for a palette the first time changes the shared
    // cells. With 3 columns, t = 4 becomes row 2, column 2.
    for (int t = 0; t < size.Tiles(); ++t) {
        MuralTile tile;
        tile.row = t / size.columns + 1;
        tile.column = t % size.columns + 1;
        tile.palette = tilePalettes[static_cast<std::size_t>(t)];
        tile.pattern = TilePattern(cells.Of(tile.palette), box.Size().columns, tile.column - 1, tile.row - 1);
        mural.tiles.push_back(std::move(tile));
    }
    // The tiles vector no longer grows and each call writes only its own tile's deltaE, so the
    // calls do not depend on one another.
    RunSideBySide(size.Tiles(), [&](int t) {
        MuralTile& tile = mural.tiles[static_cast<std::size_t>(t)];
        tile.deltaE = MeanPatternDifference(palettes.colors, TileLabs(labs, box.Size().columns, tile),
                                            tile.pattern, tile.palette);
    });
    // Summed afterwards in reading order, so the rounding does not depend on which tile finished
    // first. Every tile has 1024 cells, so the mean of the tile means is the mean over all cells.
    double summed = 0.0;
    for (const MuralTile& tile : mural.tiles) {
        summed += tile.deltaE;
    }
    mural.deltaE = summed / size.Tiles();
    return mural;
}
