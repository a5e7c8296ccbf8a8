/*
 * Turns a pattern and the chosen options into absolute positions on one page, working down from
 * the top margin. LayOutSheet places the heading, sizes the grid from the room that is left, then
 * sets the picture and legend below it. AddGrid and AddLegend append to the layout's shared lists
 * of boxes, lines and texts. Order matters: a later entry in a list lies over an earlier one, and
 * both helpers read rectangles and sizes that LayOutSheet must have set before calling them.
 */
#include "sheet/SheetLayout.h"

#include "sheet/ContrastText.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr PackedColor kEdgeNumberColor = PackColor(89, 89, 89);
constexpr PackedColor kColourGridLine = PackColor(110, 110, 110);

constexpr double kGapAfterHeading = 8;
constexpr double kGapAfterGrid = 12;
constexpr double kLegendHeadingHeight = 12;
// Built from the smallest row height: 12 + 15 * 5 = 87 points are held back before the grid is
// sized. Rows grow later, and only into space the grid did not take.
constexpr double kLegendHeight = kLegendHeadingHeight + kSheetLegendRowHeight * kSheetLegendRowsPerColumn;
constexpr double kPictureToLegendGap = 18;
constexpr double kFooterHeight = 10;
constexpr double kThinLine = 0.5;
constexpr double kFrameLine = 1.25;
constexpr double kQuarterLine = 2;
constexpr double kQuarterInnerLine = 0.7; // the light line inside a quarter line, in colour
constexpr double kLegendNumberWidth = 12; // "15" in bold, right-aligned
constexpr double kNumberToSwatchGap = 3;
constexpr double kSwatchWidth = 16;
constexpr double kSwatchToValueGap = 5;
// From a legend column's left to its colour values: the number, the swatch and their gaps.
constexpr double kLegendValueIndent =
    kLegendNumberWidth + kNumberToSwatchGap + kSwatchWidth + kSwatchToValueGap;
constexpr double kCountWidth = 20;
constexpr double kColumnGap = 9; // after a legend column's counts, before the next column's numbers
constexpr double kLegendTextSize = 8;
constexpr double kLegendHeadingSize = 7;
// An estimate of a bold sans-serif face's average advance, as a share of its size; a little wide,
// so that an estimate that fits does fit.
constexpr double kTitleAdvance = 0.62;

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so an accented letter stored
// in two bytes counts once.
std::size_t CodePoints(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }));
}

// The first `count` code points of a UTF-8 text.
std::string FirstCodePoints(const std::string& text, std::size_t count) {
    // The cut falls just before the lead byte of the code point after the last one kept, so a
    // multi-byte character is never split. A text with no more than `count` code points comes back
    // whole.
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (seen == count) {
                return text.substr(0, i);
            }
            ++seen;
        }
    }
    return text;
}

std::string Subtitle(const SheetSource& source, int used) {
    return "Palette " + std::to_string(source.palette) + "  \u00B7  colour set " +
           ColorSetCaption(source.set) + "  \u00B7  " + std::to_string(used) +
           (used == 1 ? " colour" : " colours") + ", 1024 cells";
}

// Needs sheet.grid and sheet.cellSize. Rows and columns run from 1, as in the pattern, hence the
// (c - 1) and (r - 1) in the positions.
void AddGrid(SheetLayout& sheet, const SheetSource& source, const SheetOptions& options) {
    const SheetRect& grid = sheet.grid;
    const double cell = sheet.cellSize;
    const double numberSize = cell * 0.5;
    for (int r = 1; r <= 32; ++r) {
        for (int c = 1; c <= 32; ++c) {
            const SheetRect box{grid.left + (c - 1) * cell, grid.top + (r - 1) * cell, cell, cell};
            const int v = source.pattern(r, c);
            // An index outside 1..15 gets no number, and CellColor gives white for it, so such a
            // cell looks blank in both styles.
            const bool known = v >= 1 && v <= 15;
            const PackedColor fill = CellColor(source, r, c);
            PackedColor text = kBlack;
            // The printer style adds no box at all: the paper stays bare and the number is black.
            // In colour, the number's colour must follow the fill to stay readable.
            if (options.style == SheetStyle::Colour) {
                sheet.boxes.push_back({box, fill, 0, kBlack});
                text = ContrastTextColor(fill);
            }
            if (known) {
                sheet.texts.push_back({box, std::to_string(v), numberSize, false, SheetAlign::Centre, text});
            }
        }
    }

    const PackedColor thin = options.style == SheetStyle::Colour ? kColourGridLine : kBlack;
    // Holds back the frame and quarter lines until every thin line is listed; otherwise thin lines
    // crossing them later would be drawn on top.
    std::vector<SheetLine> strong;
    for (int i = 0; i <= 32; ++i) {
        const double x = grid.left + i * cell;
        const double y = grid.top + i * cell;
        // Line i lies after cell i, so 0 and 32 are the frame and 16 is the middle, between cells
        // 16 and 17. Width then serves as the line's kind below; comparing doubles exactly works
        // because it was just set from these same constants.
        const double width = i == 16 ? kQuarterLine : (i == 0 || i == 32) ? kFrameLine : kThinLine;
        const PackedColor color = width == kThinLine ? thin : kBlack;
        std::vector<SheetLine>& into = width == kThinLine ? sheet.lines : strong;
        // The frame's lines run on by half their width, so that its corners close.
        const double over = width == kFrameLine ? kFrameLine / 2 : 0;
        into.push_back({x, grid.top - over, x, grid.Bottom() + over, width, color});
        into.push_back({grid.left - over, y, grid.Right() + over, y, width, color});
    }
    // The quarter lines and the frame lie over the thin lines.
    sheet.lines.insert(sheet.lines.end(), strong.begin(), strong.end());
    if (options.style == SheetStyle::Colour) {
        // On a dark cell a black line shows only as a gap: a white one inside it reads there, the
        // black edges on light cells. It stops at the frame.
        const double inset = kFrameLine / 2;
        const double x = grid.left + 16 * cell;
        const double y = grid.top + 16 * cell;
        sheet.lines.push_back({x, grid.top + inset, x, grid.Bottom() - inset, kQuarterInnerLine, kWhite});
        sheet.lines.push_back({grid.left + inset, y, grid.Right() - inset, y, kQuarterInnerLine, kWhite});
    }

    // The numbers shrink with the cells: a 16-point cell gives 7.2 points, and from about 16.7
    // points up the limit of 7.5 holds.
    const double edgeSize = std::min(7.5, cell * 0.45);
    for (int i = 1; i <= 32; ++i) {
        const std::string number = std::to_string(i);
        const double along = (i - 1) * cell;
        const SheetRect above{grid.left + along, grid.top - kSheetEdgeBand, cell, kSheetEdgeBand};
        const SheetRect below{grid.left + along, grid.Bottom(), cell, kSheetEdgeBand};
        const SheetRect left{grid.left - kSheetEdgeBand, grid.top + along, kSheetEdgeBand, cell};
        const SheetRect right{grid.Right(), grid.top + along, kSheetEdgeBand, cell};
        // Each number appears on all four sides. 16 and 17 are bold because they flank the quarter
        // line.
        for (const SheetRect& box : {above, below, left, right}) {
            sheet.texts.push_back(
                {box, number, edgeSize, i == 16 || i == 17, SheetAlign::Centre, kEdgeNumberColor});
        }
    }
}

void AddLegend(SheetLayout& sheet, const SheetSource& source, const SheetOptions& options,
               const ColorCountTable& counts, double top) {
    // Needs sheet.picture and sheet.legendRowHeight. On Letter the picture ends at 160 and the
    // grid at 562, so the legend starts at 178 and each column is 128 points wide. The width is
    // always a third of the space, even when omitted colours leave fewer columns.
    const double left = sheet.picture.Right() + kPictureToLegendGap;
    const double columnWidth = (sheet.grid.Right() - left) / 3;
    for (int k = 1; k <= 15; ++k) {
        const bool used = counts(k) > 0;
        if (used || options.unused == UnusedColors::Faint) {
            sheet.legend.push_back({k, counts(k), used, {}, {}});
        }
    }
    // Rounds up: 15 rows make 3 columns, 6 make 2, and an empty legend makes none, so no headings
    // are drawn either.
    const int columns =
        (static_cast<int>(sheet.legend.size()) + kSheetLegendRowsPerColumn - 1) / kSheetLegendRowsPerColumn;
    for (int column = 0; column < columns; ++column) {
        const double x = left + column * columnWidth;
        const SheetRect heading{x, top, kLegendNumberWidth, kLegendHeadingHeight};
        // The same formula places the counts in the rows below; the two must stay alike or the
        // heading and its numbers drift apart.
        const double countLeft = x + columnWidth - kCountWidth - kColumnGap;
        sheet.texts.push_back(
            {heading, "No.", kLegendHeadingSize, true, SheetAlign::Right, kSheetHeadingText});
        sheet.texts.push_back(
            {{x + kLegendValueIndent, top, countLeft - x - kLegendValueIndent, kLegendHeadingHeight},
             "RGB",
             kLegendHeadingSize,
             true,
             SheetAlign::Left,
             kSheetHeadingText});
        sheet.texts.push_back({{countLeft, top, kCountWidth, kLegendHeadingHeight},
                               "Cells",
                               kLegendHeadingSize,
                               true,
                               SheetAlign::Right,
                               kSheetHeadingText});
    }
    for (std::size_t i = 0; i < sheet.legend.size(); ++i) {
        SheetLegendRow& row = sheet.legend[i];
        // Fills column by column: entry 7 (counted from 0) goes to column 7 / 5 = 1, row 7 % 5 =
        // 2. The integer division must happen before the cast to double.
        const double x = left + static_cast<double>(i / kSheetLegendRowsPerColumn) * columnWidth;
        const double y = top + kLegendHeadingHeight +
                         static_cast<double>(i % kSheetLegendRowsPerColumn) * sheet.legendRowHeight;
        row.number = {x, y, kLegendNumberWidth, sheet.legendRowHeight};
        // One point is left free above and below, so that the swatches of neighbouring rows do not
        // touch.
        row.swatch = {x + kLegendNumberWidth + kNumberToSwatchGap, y + 1, kSwatchWidth,
                      sheet.legendRowHeight - 2};
        const PackedColor color = source.colors(row.color);
        // Only the swatch is lightened for an unused colour; the RGB text below still gives the
        // true value.
        const PackedColor fill = row.used ? color : TowardsWhite(color, 0.7);
        const PackedColor text = row.used ? kBlack : kSheetFaintText;
        sheet.boxes.push_back({row.swatch, fill, kThinLine, row.used ? kBlack : kSheetFaintText});
        sheet.texts.push_back(
            {row.number, std::to_string(row.color), kLegendTextSize, true, SheetAlign::Right, text});
        const double countLeft = x + columnWidth - kCountWidth - kColumnGap;
        sheet.texts.push_back(
            {{x + kLegendValueIndent, y, countLeft - x - kLegendValueIndent, sheet.legendRowHeight},
             RgbText(color),
             kLegendTextSize,
             false,
             SheetAlign::Left,
             text});
        sheet.texts.push_back({{countLeft, y, kCountWidth, sheet.legendRowHeight},
                               std::to_string(row.count),
                               kLegendTextSize,
                               row.used,
                               SheetAlign::Right,
                               text});
    }
}

} // namespace

std::string RgbText(PackedColor color) {
    const Rgb c = SplitColor(color);
    return std::to_string(c.red) + ", " + std::to_string(c.green) + ", " + std::to_string(c.blue);
}

double EstimatedTitleWidth(const std::string& text, double size) {
    // An empty text is measured as one code point, so the estimate is never zero for a positive
    // size.
    return static_cast<double>(std::max<std::size_t>(CodePoints(text), 1)) * kTitleAdvance * size;
}

FittedTitle FitTitle(const std::string& text, double width, const TitleWidth& titleWidth) {
    // Half steps are exact in binary, so the loop really reaches the smallest size. By the
    // estimate, 43 code points fit 540 points at size 20 (43 * 12.4 = 533.2), but 44 do not.
    for (double size = kSheetTitleSize; size >= kSheetMinTitleSize; size -= 0.5) {
        if (titleWidth(text, size) <= width) {
            return {text, size};
        }
    }
    // The most code points that fit with the ellipsis: widths grow with every one added.
    const std::string ellipsis = "\u2026";
    std::size_t fits = 0;
    // The whole text has just failed at the smallest size, so it serves as the upper bound without
    // being measured again. The search keeps `fits` as a count that fits, or 0, and `tooMany` as
    // one that does not, until they are neighbours.
    std::size_t tooMany = CodePoints(text);
    while (tooMany - fits > 1) {
        const std::size_t middle = fits + (tooMany - fits) / 2;
        (titleWidth(FirstCodePoints(text, middle) + ellipsis, kSheetMinTitleSize) <= width ? fits : tooMany) =
            middle;
    }
    // When not even one code point fits, the title is the ellipsis alone. By the estimate, 540
    // points hold 79 code points at size 11, so a title of 100 keeps 78 and the ellipsis.
    return {FirstCodePoints(text, fits) + ellipsis, kSheetMinTitleSize};
}

SheetLayout LayOutSheet(const SheetSource& source, const SheetOptions& options,
                        const TitleWidth& titleWidth) {
    SheetLayout sheet;
    sheet.paper = options.paper;
    sheet.page = PaperSizePoints(options.paper);
    const double contentLeft = kSheetMargin;
    const double contentWidth = sheet.page.width - 2 * kSheetMargin;
    const ColorCountTable counts = CountColors(source.pattern);
    const int used = ColorsInUse(counts);

    double y = kSheetMargin;
    const FittedTitle title = FitTitle(SheetTitleName(source.name), contentWidth, titleWidth);
    sheet.title = title.text;
    sheet.texts.push_back({{contentLeft, y, contentWidth, kSheetTitleBoxHeight},
                           title.text,
                           title.size,
                           true,
                           SheetAlign::Left,
                           kBlack});
    y += kSheetTitleBoxHeight;
    sheet.texts.push_back({{contentLeft, y, contentWidth, kSheetSubtitleBoxHeight},
                           Subtitle(source, used),
                           kSheetSubtitleSize,
                           false,
                           SheetAlign::Left,
                           kSheetHeadingText});
    y += kSheetSubtitleBoxHeight + kGapAfterHeading;

    // The grid takes what the page leaves once the numbers, the legend and the footer have room.
    const double bottom = sheet.page.height - kSheetMargin - kFooterHeight;
    // Letter gives (540 - 28) / 32 = 16 by width and 535 / 32 = 16.7 by height, so the width
    // decides; on A4 it does too, at about 15.48.
    const double byWidth = (contentWidth - 2 * kSheetEdgeBand) / 32;
    const double byHeight = (bottom - y - 2 * kSheetEdgeBand - kGapAfterGrid - kLegendHeight) / 32;
    // The lower bound keeps the cell size from going negative should the fixed parts ever need
    // more than the page has.
    sheet.cellSize = std::max(0.0, std::min(byWidth, byHeight));
    const double side = 32 * sheet.cellSize;
    sheet.grid = {contentLeft + (contentWidth - side) / 2, y + kSheetEdgeBand, side, side};
    AddGrid(sheet, source, options);

    const double legendTop = sheet.grid.Bottom() + kSheetEdgeBand + kGapAfterGrid;
    // Where the page is taller than the grid needs, the legend's rows and the picture grow a little.
    const double spare = bottom - legendTop - kLegendHeight;
    // On Letter 23 points are spare, so each row grows by 4.6 to 19.6; A4 has about 89.6 spare and
    // stops at the growth limit, giving rows of 20.
    sheet.legendRowHeight =
        kSheetLegendRowHeight + std::clamp(spare / kSheetLegendRowsPerColumn, 0.0, kSheetLegendRowGrowth);
    const double legendHeight = kLegendHeadingHeight + kSheetLegendRowsPerColumn * sheet.legendRowHeight;
    // Square and as tall as the legend beside it, with its left edge on the grid's. AddLegend
    // starts from its right edge, so it must be set first.
    sheet.picture = {sheet.grid.left, legendTop, legendHeight, legendHeight};
    for (int r = 1; r <= 32; ++r) {
        for (int c = 1; c <= 32; ++c) {
            // Pixels count from 0 with x first, cells from 1 with the row first.
            sheet.pictureImage.SetPixel(c - 1, r - 1, CellColor(source, r, c));
        }
    }
    // Border only: the picture is painted before the boxes, so a filled one would cover it.
    sheet.boxes.push_back({sheet.picture, kWhite, kThinLine, kBlack, false});
    AddLegend(sheet, source, options, counts, legendTop);

    sheet.texts.push_back({{contentLeft, bottom, contentWidth, kFooterHeight},
                           "Made with Tessellon",
                           6.5,
                           false,
                           SheetAlign::Right,
                           kSheetFaintText});
    return sheet;
}
