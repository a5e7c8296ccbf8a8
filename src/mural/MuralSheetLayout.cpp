/*
 * Lays out the printed form of a mural: one overview page, then an ordinary design sheet for each
 * tile. The overview runs from top to bottom through title, mural picture, placement map, palette
 * strips and footer line. The map and strips are measured before anything below the subtitle is
 * placed, because the picture gets only the height they leave. The helpers append texts, lines and
 * boxes to the shared SheetLayout and do not report the height they use, so LayOutOverview
 * computes it from the same constants.
 */
#include "mural/MuralSheetLayout.h"

#include "collection/MuralCollection.h"
#include "design/ColorCounts.h"
#include "sheet/ContrastText.h"

#include <algorithm>

namespace {

constexpr double kSectionGap = 14;
constexpr double kHeadingHeight = 14;
constexpr double kHeadingSize = 8;
constexpr double kMapRowHeight = 30;
constexpr double kMapMostWidth = 110;
constexpr double kStripLabelWidth = 78;
constexpr double kSwatchHeight = 18;
constexpr double kCountHeight = 11;
// Swatch, count line and 8 points of space below make 37 points for each palette.
constexpr double kStripHeight = kSwatchHeight + kCountHeight + 8;
constexpr double kFooterHeight = 10;
constexpr double kTileEdgeLine = 1.5; // white, so the tiles show as laid side by side
constexpr double kFrameLine = 1.25;
constexpr double kThinLine = 0.5;

std::string SizeText(int columns, int rows) {
    // Columns come first, so 3 columns and 2 rows read "3 × 2".
    return std::to_string(columns) + " \u00D7 " + std::to_string(rows);
}

std::string PaletteText(const Mural& mural) {
    switch (mural.rule.rule) {
    case MuralPaletteRule::EachTile:
        return "each tile in its own palette";
    case MuralPaletteRule::Chosen:
        return "palette " + std::to_string(mural.palette) + ", as chosen";
    case MuralPaletteRule::Shared:
        // Leaves the switch for the return below it, which also gives the function a result on
        // every path.
        break;
    }
    return "palette " + std::to_string(mural.palette) + " for every tile";
}

// The palettes the tiles take, in the order they first appear, with the tiles that take each.
struct PaletteUse {
    int palette = 0;
    std::vector<int> tiles; // numbers from 1
    ColorCountTable counts;
};

// Tiles with palettes 5, 2, 5 give two entries: palette 5 with tiles 1 and 3, then palette 2 with
// tile 2. The number of entries sets the height of the strips section, so it also decides how
// large the mural can be.
std::vector<PaletteUse> PalettesUsed(const Mural& mural) {
    std::vector<PaletteUse> uses;
    for (std::size_t t = 0; t < mural.tiles.size(); ++t) {
        const MuralTile& tile = mural.tiles[t];
        auto use = std::find_if(uses.begin(), uses.end(),
                                [&](const PaletteUse& u) { return u.palette == tile.palette; });
        if (use == uses.end()) {
            uses.push_back({tile.palette, {}, {}});
            // The push may have moved the vector's storage, so the iterator is taken again before
            // it is used.
            use = uses.end() - 1;
        }
        // The number is the position in the list plus one. It agrees with the numbers drawn on the
        // picture and map, which come from row and column, as long as the tiles are stored row by
        // row.
        use->tiles.push_back(static_cast<int>(t) + 1);
        const ColorCountTable counts = CountColors(tile.pattern);
        for (int k = 1; k <= 15; ++k) {
            // Adds this tile's cells to the palette's total, so a strip counts all its tiles
            // together.
            use->counts(k) += counts(k);
        }
    }
    return uses;
}

std::string TileList(const std::vector<int>& tiles) {
    // Tile 4 alone reads "tile 4"; tiles 1 and 3 read "tiles 1, 3".
    std::string text = tiles.size() == 1 ? "tile " : "tiles ";
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        text += (i == 0 ? "" : ", ") + std::to_string(tiles[i]);
    }
    return text;
}

void AddHeading(SheetLayout& sheet, double left, double top, double width, const std::string& text) {
    sheet.texts.push_back(
        {{left, top, width, kHeadingHeight}, text, kHeadingSize, true, SheetAlign::Left, kSheetHeadingText});
}

// Needs layout.muralPicture to be set already, as every line and label is placed relative to it.
void AddPicture(MuralSheetLayout& layout, const Mural& mural) {
    SheetLayout& sheet = layout.overview;
    const SheetRect& picture = layout.muralPicture;
    const double tileWidth = picture.width / mural.size.columns;
    const double tileHeight = picture.height / mural.size.rows;
    // Starting at 1 and stopping before the column count draws the inner edges only: three columns
    // get two lines, and the frame covers the outside.
    for (int c = 1; c < mural.size.columns; ++c) {
        const double x = picture.left + c * tileWidth;
        sheet.lines.push_back({x, picture.top, x, picture.Bottom(), kTileEdgeLine, kWhite});
    }
    for (int r = 1; r < mural.size.rows; ++r) {
        const double y = picture.top + r * tileHeight;
        sheet.lines.push_back({picture.left, y, picture.Right(), y, kTileEdgeLine, kWhite});
    }
    sheet.boxes.push_back({picture, kWhite, kFrameLine, kBlack, false});
    // A fifth of the tile's width, held between 11 and 20 points: a tile 80 wide gets a label of
    // 16, one 40 wide gets 11 and one 150 wide gets 20.
    const double label = std::clamp(tileWidth / 5, 11.0, 20.0);
    for (const MuralTile& tile : mural.tiles) {
        const SheetRect box{picture.left + (tile.column - 1) * tileWidth + 3,
                            picture.top + (tile.row - 1) * tileHeight + 3, label, label};
        sheet.boxes.push_back({box, kWhite, kThinLine, kBlack});
        // Counted row by row from 1: with three columns, row 2, column 1 is number 4.
        const int number = (tile.row - 1) * mural.size.columns + tile.column;
        sheet.texts.push_back({box, std::to_string(number), label * 0.55, true, SheetAlign::Centre, kBlack});
    }
}

// Where each design goes: a box per tile, in its place, with its number, name and palette.
void AddPlacementMap(SheetLayout& sheet, const Mural& mural, const std::string& name, double left, double top,
                     double width) {
    AddHeading(sheet, left, top, width, "Where each design goes");
    // The columns share the width, but none grows beyond 110: with 500 points, four columns stop
    // at 110 and five take 100.
    const double cell = std::min(width / mural.size.columns, kMapMostWidth);
    for (const MuralTile& tile : mural.tiles) {
        const SheetRect box{left + (tile.column - 1) * cell,
                            top + kHeadingHeight + (tile.row - 1) * kMapRowHeight, cell, kMapRowHeight};
        sheet.boxes.push_back({box, kWhite, kThinLine, kBlack});
        const int number = (tile.row - 1) * mural.size.columns + tile.column;
        // The 30-point row is split in two lines, each 13 points high: the name from 2 to 15, the
        // palette from 15 to 28.
        const SheetRect upper{box.left + 3, box.top + 2, box.width - 6, box.height / 2 - 2};
        const SheetRect lower{box.left + 3, box.top + box.height / 2, box.width - 6, box.height / 2 - 2};
        sheet.texts.push_back({upper,
                               std::to_string(number) + "  " + MuralTileName(name, tile.row, tile.column), 8,
                               true, SheetAlign::Left, kBlack});
        sheet.texts.push_back({lower, "palette " + std::to_string(tile.palette), 7, false, SheetAlign::Left,
                               kSheetHeadingText});
    }
}

// A strip per palette: its 15 colours, numbered, with how many cells of the whole mural take each.
void AddPaletteStrips(SheetLayout& sheet, const std::vector<PaletteUse>& uses, const ColorTables& tables,
                      const SheetOptions& options, bool eachTile, double left, double top, double width) {
    AddHeading(sheet, left, top, width, "Colours of the whole mural, with their cells");
    // The 15 colours share what the label column leaves: a width of 528 gives steps of 30, with
    // each box 2 narrower to keep a gap.
    const double swatch = (width - kStripLabelWidth) / 15;
    double y = top + kHeadingHeight;
    for (const PaletteUse& use : uses) {
        sheet.texts.push_back({{left, y, kStripLabelWidth - 4, kSwatchHeight},
                               "Palette " + std::to_string(use.palette),
                               9,
                               true,
                               SheetAlign::Left,
                               kBlack});
        // The tiles are listed only when each has its own palette; otherwise one palette serves
        // the whole mural and a list would add nothing.
        if (eachTile) {
            sheet.texts.push_back({{left, y + kSwatchHeight, kStripLabelWidth - 4, kCountHeight},
                                   TileList(use.tiles),
                                   6.5,
                                   false,
                                   SheetAlign::Left,
                                   kSheetHeadingText});
        }
        for (int k = 1; k <= 15; ++k) {
            const bool used = use.counts(k) > 0;
            if (!used && options.unused == UnusedColors::Omit) {
                // Skips the drawing but not the place, since the box position comes from k; colour
                // 7 stands in the same column in every strip.
                continue;
            }
            const PackedColor color = tables.PaletteColors(k, use.palette);
            // An unused colour is paled, and its number then takes its contrast from the paled
            // fill, not from the full colour.
            const PackedColor fill = used ? color : TowardsWhite(color, 0.7);
            const SheetRect box{left + kStripLabelWidth + (k - 1) * swatch, y, swatch - 2, kSwatchHeight};
            sheet.boxes.push_back({box, fill, kThinLine, used ? kBlack : kSheetFaintText});
            sheet.texts.push_back(
                {box, std::to_string(k), 8, true, SheetAlign::Centre, ContrastTextColor(fill)});
            sheet.texts.push_back({{box.left, y + kSwatchHeight, box.width, kCountHeight},
                                   std::to_string(use.counts(k)),
                                   7,
                                   used,
                                   SheetAlign::Centre,
                                   used ? kBlack : kSheetFaintText});
        }
        y += kStripHeight;
    }
}

void LayOutOverview(MuralSheetLayout& layout, const Mural& mural, const ColorTables& tables, ColorSet set,
                    const std::string& name, const SheetOptions& options) {
    SheetLayout& sheet = layout.overview;
    sheet.paper = options.paper;
    sheet.page = PaperSizePoints(options.paper);
    const double left = kSheetMargin;
    const double width = sheet.page.width - 2 * kSheetMargin;
    double y = kSheetMargin;
    const FittedTitle title = FitTitle(SheetTitleName(name), width);
    sheet.title = title.text;
    sheet.texts.push_back(
        {{left, y, width, kSheetTitleBoxHeight}, title.text, title.size, true, SheetAlign::Left, kBlack});
    y += kSheetTitleBoxHeight;
    const BoxSize box = mural.original.Size();
    sheet.texts.push_back({{left, y, width, kSheetSubtitleBoxHeight},
                           "Mural of " + SizeText(mural.size.columns, mural.size.rows) +
                               " designs  \u00B7  " + SizeText(box.columns, box.rows) + " cells  \u00B7  " +
                               PaletteText(mural) + "  \u00B7  colour set " + ColorSetCaption(set),
                           kSheetSubtitleSize,
                           false,
                           SheetAlign::Left,
                           kSheetHeadingText});
    y += kSheetSubtitleBoxHeight + kSectionGap;

    const std::vector<PaletteUse> uses = PalettesUsed(mural);
    // The footer's height is held back here, and this same line is where the footer text starts.
    const double bottom = sheet.page.height - kSheetMargin - kFooterHeight;
    // Must match what AddPlacementMap draws, heading plus rows: three rows need 14 + 90 = 104
    // points.
    const double mapHeight = kHeadingHeight + mural.size.rows * kMapRowHeight;
    const double stripsHeight = kHeadingHeight + static_cast<double>(uses.size()) * kStripHeight;
    // The mural takes what the page leaves once the map and the palettes have room.
    const double room = bottom - y - 2 * kSectionGap - mapHeight - stripsHeight;
    // One side length for both directions keeps the cells square. A mural of 96 by 64 cells with
    // 500 points of width and 300 of room gets min(5.21, 4.69), so it is 450 by 300 and is centred
    // with 25 points on either side. When no room is left the side is 0, not negative.
    const double cell = std::max(0.0, std::min(width / box.columns, room / box.rows));
    layout.muralPicture = {left + (width - cell * box.columns) / 2, y, cell * box.columns, cell * box.rows};
    layout.muralImage = MuralImage(mural, tables);
    sheet.picture = {layout.muralPicture.left, layout.muralPicture.top, 0, 0}; // the mural is drawn instead
    AddPicture(layout, mural);
    // Continues from the picture's real bottom edge, so when the width was the limit the map moves
    // up and the spare height falls above the footer.
    y = layout.muralPicture.Bottom() + kSectionGap;
    AddPlacementMap(sheet, mural, name, left, y, width);
    y += mapHeight + kSectionGap;
    AddPaletteStrips(sheet, uses, tables, options, mural.rule.rule == MuralPaletteRule::EachTile, left, y,
                     width);
    sheet.texts.push_back({{left, bottom, width, kFooterHeight},
                           "Made with Tessellon",
                           6.5,
                           false,
                           SheetAlign::Right,
                           kSheetFaintText});
}

} // namespace

// The place gives the row first but the size gives columns first: "row 2, column 1 of 3 × 2".
std::string MuralTilePlace(const MuralTile& tile, const MuralSize& size) {
    return "row " + std::to_string(tile.row) + ", column " + std::to_string(tile.column) + " of " +
           SizeText(size.columns, size.rows);
}

SheetSource MuralTileSource(const Mural& mural, int t, const ColorTables& tables, ColorSet set,
                            const std::string& name) {
    // Here t counts from 0, unlike the printed numbers, and must be a valid index into the tiles.
    const MuralTile& tile = mural.tiles[static_cast<std::size_t>(t)];
    return MakeSheetSource(tables, set, tile.palette, tile.pattern,
                           MuralTileName(name, tile.row, tile.column));
}

// The preview and the overview page both take their picture from here, so a change shows in both.
// The mural's original box sets the size and has to cover 32 cells per tile each way.
CellBox MuralImage(const Mural& mural, const ColorTables& tables) {
    CellBox image(mural.original.Size());
    for (const MuralTile& tile : mural.tiles) {
        for (int r = 1; r <= 32; ++r) {
            for (int c = 1; c <= 32; ++c) {
                const int k = tile.pattern(r, c);
                // Only 1 to 15 are looked up in the tile's palette; any other value becomes white.
                const PackedColor color = k >= 1 && k <= 15 ? tables.PaletteColors(k, tile.palette) : kWhite;
                // Patterns count from 1 and the image from 0, so row 1, column 5 of the tile at
                // row 2, column 3 lands at x 68, y 32.
                image.SetCell((tile.column - 1) * 32 + c - 1, (tile.row - 1) * 32 + r - 1, color);
            }
        }
    }
    return image;
}

MuralSheetLayout LayOutMuralSheet(const Mural& mural, const ColorTables& tables, ColorSet set,
                                  const std::string& name, const SheetOptions& options) {
    MuralSheetLayout layout;
    LayOutOverview(layout, mural, tables, set, name, options);
    for (int t = 0; t < static_cast<int>(mural.tiles.size()); ++t) {
        SheetSource source = MuralTileSource(mural, t, tables, set, name);
        // The place is added to this sheet's name only, so a loose page can still be put where it
        // belongs.
        source.name += "  \u00B7  " + MuralTilePlace(mural.tiles[static_cast<std::size_t>(t)], mural.size);
        // Sheets are added in tile order, so layout.tiles[t] belongs to mural.tiles[t].
        layout.tiles.push_back(LayOutSheet(source, options));
    }
    return layout;
}
