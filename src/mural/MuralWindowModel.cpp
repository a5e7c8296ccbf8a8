/*
 * Turns the mural window's choices and its converted mural into the texts, list rows and pixel
 * places the window shows, without touching Qt. The palette functions translate between a row of
 * the choice list and a palette rule. The preview's layout is worked out once and then handed to
 * the hit test, so both use the same cell size and gap. Nothing is kept between calls, and only
 * OpenMuralTile changes its caller's data.
 */
#include "mural/MuralWindowModel.h"

#include "collection/MuralCollection.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace {

// Rows ahead of the numbered palettes: palette p sits in row kFixedChoices + p - 1, so palette 1
// is row 2 and palette 16 is row 17. MuralPaletteChoices must keep the same order.
constexpr int kFixedChoices = 2; // shared, each

} // namespace

std::vector<std::string> MuralPaletteChoices() {
    std::vector<std::string> choices = {"Shared: best for the whole mural", "Each tile its own"};
    for (int p = 1; p <= 16; ++p) {
        choices.push_back("Palette " + std::to_string(p));
    }
    return choices;
}

int MuralPaletteChoiceIndex(const MuralPalette& palette) {
    switch (palette.rule) {
    case MuralPaletteRule::EachTile:
        return 1;
    case MuralPaletteRule::Chosen:
        return kFixedChoices + palette.chosen - 1;
    case MuralPaletteRule::Shared:
        break;
    }
    return 0;
}

// The way back from MuralPaletteChoiceIndex: row 6 gives Chosen with palette 5. Row 0 and rows
// outside the list, such as a combo box's -1 for no selection, give a default MuralPalette.
MuralPalette MuralPaletteOfChoice(int index) {
    if (index == 1) {
        return {MuralPaletteRule::EachTile};
    }
    if (index >= kFixedChoices && index < kFixedChoices + 16) {
        return {MuralPaletteRule::Chosen, index - kFixedChoices + 1};
    }
    return {};
}

std::string MuralNotes(const MuralWindowModel& model) {
    std::vector<std::string> notes;
    if (model.palette.rule == MuralPaletteRule::EachTile) {
        notes.push_back("Each tile takes the palette that suits it best, so colours may not match across "
                        "the edges between tiles.");
    }
    if (model.size.Tiles() > kDesignsOfOnePlayer) {
        notes.push_back("One player holds " + std::to_string(kDesignsOfOnePlayer) +
                        " designs in the game: these " + std::to_string(model.size.Tiles()) +
                        " need more than one player's design slots.");
    }
    std::string text;
    for (const std::string& note : notes) {
        text += (text.empty() ? "" : "\n") + note;
    }
    return text;
}

// Sorts the palette numbers rather than the scores, so each line still knows its palette; the
// lowest score ranks first.
std::vector<std::string> MuralRankingLines(const Mural& mural) {
    std::vector<int> palettes(16);
    std::iota(palettes.begin(), palettes.end(), 1);
    // Stable, so that equal scores keep the lower number first, as the ranking does.
    std::stable_sort(palettes.begin(), palettes.end(),
                     [&](int a, int b) { return mural.scores(a) < mural.scores(b); });
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < palettes.size(); ++i) {
        char score[32];
        std::snprintf(score, sizeof score, "%.1f", mural.scores(palettes[i]));
        lines.push_back(std::to_string(i + 1) + ". Palette " + std::to_string(palettes[i]) + "  (" + score +
                        ")");
    }
    return lines;
}

std::string MuralTileText(const MuralWindowModel& model, int tile) {
    if (!model.mural || tile < 0 || tile >= static_cast<int>(model.mural->tiles.size())) {
        return {};
    }
    const MuralTile& t = model.mural->tiles[static_cast<std::size_t>(tile)];
    return "Tile " + std::to_string(tile + 1) + ": " + MuralTileName(model.name, t.row, t.column) +
           ", palette " + std::to_string(t.palette) + " (double-click to open it in the Design View)";
}

MuralPreviewLayout LayOutMuralPreview(const MuralSize& size, int width, int height, int gap) {
    MuralPreviewLayout layout;
    layout.size = size;
    layout.gap = gap;
    // The gaps come off before dividing: 2 columns in 560 pixels with a gap of 4 leave 556, and
    // 556 / 64 gives 8 pixels a cell, so the layout is 516 wide.
    const int byWidth = (width - (size.columns - 1) * gap) / (32 * size.columns);
    const int byHeight = (height - (size.rows - 1) * gap) / (32 * size.rows);
    // The smaller count fits both ways. It is held at 1 or more, so in a very small area the
    // layout can be larger than the space given.
    layout.cell = std::max(1, std::min(byWidth, byHeight));
    layout.width = size.columns * 32 * layout.cell + (size.columns - 1) * gap;
    layout.height = size.rows * 32 * layout.cell + (size.rows - 1) * gap;
    return layout;
}

int MuralTileAt(const MuralPreviewLayout& layout, int x, int y) {
    const int side = 32 * layout.cell;
    const int pitch = side + layout.gap;
    // Tile and gap repeat every `pitch` pixels, and a remainder of `side` or more lies in the gap:
    // with side 256 and pitch 260, x = 258 is a gap and x = 260 starts the second column. Negative
    // points need their own test, as -1 / 260 is 0 and would count as the first tile.
    if (x < 0 || y < 0 || x >= layout.width || y >= layout.height || x % pitch >= side || y % pitch >= side) {
        return -1;
    }
    return (y / pitch) * layout.size.columns + x / pitch;
}

// `tile` must be an index into mural.tiles; the -1 of MuralTileAt is not one.
void OpenMuralTile(Module1& module, const Mural& mural, int tile) {
    const MuralTile& t = mural.tiles[static_cast<std::size_t>(tile)];
    module.PatternGrid = t.pattern;
    module.CurrentPalette = static_cast<std::int16_t>(t.palette);
}
