#pragma once
// The mural window's rules: the size and palette chosen, the mural they give, what the window says
// about it (the palettes ranked, a note when edges may show or the designs need more than one
// player), and where each tile is drawn in the preview. The window only copies these onto Qt.

#include "convert/Mural.h"
#include "state/Module1.h"

#include <optional>
#include <string>
#include <vector>

struct MuralWindowModel {
    MuralSize size{2, 2};
    MuralPalette palette;
    bool showNumbers = true;
    std::string name = "Mural"; // the tiles are named "NAME r-c"
    std::optional<Mural> mural; // the mural the choices give; none when the picture cannot make it
    std::string problem;        // why there is none
};

// The palette choices, in the order the window lists them: "Shared: best for the whole mural",
// "Each tile its own", then "Palette 1" to "Palette 16".
std::vector<std::string> MuralPaletteChoices();
int MuralPaletteChoiceIndex(const MuralPalette& palette);
MuralPalette MuralPaletteOfChoice(int index);

// The notes under the preview: that edges may show when each tile has its own palette, that a mural
// of more than 8 designs needs more than one player's slots. Empty when there is nothing to say.
std::string MuralNotes(const MuralWindowModel& model);

// The palettes ranked by their scores over the whole mural, best first: "1. Palette 5  (812.4)".
std::vector<std::string> MuralRankingLines(const Mural& mural);

// "Tile 3: Mural 2-1, palette 5" for the status line as the pointer rests on a tile.
std::string MuralTileText(const MuralWindowModel& model, int tile);

// The preview: tiles side by side in their places, `gap` pixels apart, each cell `cell` pixels.
struct MuralPreviewLayout {
    int cell = 1;
    int gap = 4;
    int width = 0;
    int height = 0;
    MuralSize size;
    int TileLeft(int column) const { return (column - 1) * (32 * cell + gap); }
    int TileTop(int row) const { return (row - 1) * (32 * cell + gap); }
};

// The largest whole number of pixels a cell that lets the preview fit `width` x `height`.
MuralPreviewLayout LayOutMuralPreview(const MuralSize& size, int width, int height, int gap = 4);

// The tile (reading order, from 0) under the point, or -1 in a gap or outside.
int MuralTileAt(const MuralPreviewLayout& layout, int x, int y);

// The tile becomes the current pattern: PatternGrid its cells, CurrentPalette its palette. No undo
// copy is taken, as when a result is opened.
void OpenMuralTile(Module1& module, const Mural& mural, int tile);
