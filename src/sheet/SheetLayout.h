#pragma once
// A design sheet as numbers: one portrait page with the title, the numbered 32 x 32 grid with its
// row and column numbers and quarter lines, the colour legend with counts and a small true-colour
// picture. Everything is in points (1/72 inch) from the page's top-left corner; a painter only
// draws the picture, then the boxes, lines and texts listed here, in that order.

#include "design/ColorCounts.h"
#include "palette/ColorArithmetic.h"
#include "sheet/SheetPaper.h"
#include "sheet/SheetSource.h"
#include "types/Surface.h"

#include <functional>
#include <string>
#include <vector>

enum class SheetStyle { Printer, Colour }; // white numbered cells, or cells in their colours
enum class UnusedColors { Faint, Omit };   // how the legend lists colours no cell takes

struct SheetOptions {
    SheetPaper paper = SheetPaper::A4;
    SheetStyle style = SheetStyle::Printer;
    UnusedColors unused = UnusedColors::Faint;
};

struct SheetRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double Right() const { return left + width; }
    double Bottom() const { return top + height; }
};

enum class SheetAlign { Left, Centre, Right };

// A line of text, set in `box`, centred vertically.
struct SheetText {
    SheetRect box;
    std::string text; // UTF-8
    double size = 10; // points
    bool bold = false;
    SheetAlign align = SheetAlign::Centre;
    PackedColor color = kBlack;
};

struct SheetBox {
    SheetRect box;
    PackedColor fill = kWhite;
    double borderWidth = 0; // 0: no border
    PackedColor border = kBlack;
    bool filled = true; // false: only the border, as round the picture
};

struct SheetLine {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    double width = 0.5;
    PackedColor color = kBlack;
};

// One row of the legend.
struct SheetLegendRow {
    int color = 0; // 1..15
    int count = 0; // cells of that colour
    bool used = false;
    SheetRect number; // on the paper beside the swatch, so that it reads in black and white
    SheetRect swatch;
};

struct SheetLayout {
    SheetPaper paper = SheetPaper::A4;
    PaperSize page;
    std::string title;                  // as set, shortened when it would not fit
    SheetRect grid;                     // the 32 x 32 cells, without the row and column numbers
    double cellSize = 0;                // side of one cell
    std::vector<SheetLegendRow> legend; // in number order
    double legendRowHeight = 0;
    SheetRect picture;    // where the true-colour picture goes
    Surface pictureImage; // one pixel per cell

    std::vector<SheetBox> boxes; // drawn first
    std::vector<SheetLine> lines;
    std::vector<SheetText> texts; // drawn last
};

inline constexpr double kSheetMargin = 36;    // half an inch: inside what printers can reach
inline constexpr double kSheetTitleSize = 20; // points, for a name that fits
// The title's and subtitle's boxes and the greys of headings and faint text, alike on every page.
inline constexpr double kSheetTitleBoxHeight = kSheetTitleSize * 1.3;
inline constexpr double kSheetSubtitleSize = 10;
inline constexpr double kSheetSubtitleBoxHeight = 14;
inline constexpr PackedColor kSheetHeadingText = PackColor(89, 89, 89);
inline constexpr PackedColor kSheetFaintText = PackColor(166, 166, 166);
inline constexpr double kSheetMinTitleSize = 11;    // smaller than this a long name is cut instead
inline constexpr double kSheetEdgeBand = 14;        // room for the row and column numbers
inline constexpr double kSheetLegendRowHeight = 15; // at least
inline constexpr double kSheetLegendRowGrowth = 5;  // at most this more, where the page has room
inline constexpr int kSheetLegendRowsPerColumn = 5;
inline constexpr int kDefaultSheetDpi = 300; // a picture of the sheet, in dots per inch
inline constexpr int kMinSheetDpi = 30;
inline constexpr int kMaxSheetDpi = 1200;

// The width in points of a UTF-8 text set as the title is, in bold at `size` points. The painter
// measures it with the font the sheet is drawn in (MeasuredTitleWidth); without one, the layout
// estimates it from an average advance (EstimatedTitleWidth).
using TitleWidth = std::function<double(const std::string& text, double size)>;
double EstimatedTitleWidth(const std::string& text, double size);

SheetLayout LayOutSheet(const SheetSource& source, const SheetOptions& options,
                        const TitleWidth& titleWidth = EstimatedTitleWidth);

// The text of a legend row's colour value: "255, 99, 0".
std::string RgbText(PackedColor color);

// The title's font size and text: the largest half-point size down to kSheetMinTitleSize at which
// the text fits `width`, else the smallest size with as much of the text as fits with "…" added.
struct FittedTitle {
    std::string text;
    double size = 0;
};
FittedTitle FitTitle(const std::string& text, double width,
                     const TitleWidth& titleWidth = EstimatedTitleWidth);
