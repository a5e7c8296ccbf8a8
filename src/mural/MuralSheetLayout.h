#pragma once
// A mural's sheet as numbers: an overview page (the whole mural with its tile borders and numbers,
// the map of where each tile goes, the palettes with the colour counts of the whole mural), then one
// design sheet per tile in reading order, titled with the tile's name and place. In points, as the
// design sheet is.

#include "convert/Mural.h"
#include "sheet/SheetLayout.h"
#include "sheet/SheetSource.h"
#include "types/CellBox.h"

#include <string>
#include <vector>

struct MuralSheetLayout {
    SheetLayout overview;   // its boxes, lines and texts; its own 32 x 32 picture is left empty
    SheetRect muralPicture; // where the whole mural is drawn, under the overview's lines
    CellBox muralImage;     // one pixel per cell, in its tile's palette colours
    std::vector<SheetLayout> tiles;
};

// "row 1, column 2 of 2 × 2"
std::string MuralTilePlace(const MuralTile& tile, const MuralSize& size);

// Tile t's pattern (reading order, from 0) in its palette, as a sheet or export shows it, named
// "NAME r-c".
SheetSource MuralTileSource(const Mural& mural, int t, const ColorTables& tables, ColorSet set,
                            const std::string& name);

// The whole mural, one pixel per cell, in the colours its tiles show.
CellBox MuralImage(const Mural& mural, const ColorTables& tables);

MuralSheetLayout LayOutMuralSheet(const Mural& mural, const ColorTables& tables, ColorSet set,
                                  const std::string& name, const SheetOptions& options);
