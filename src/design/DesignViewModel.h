#pragma once
// The Design View's controls as plain models: what each shows, where it lies (in pixels of the
// client area, fractions kept) and the state the window keeps between events. The window copies
// this onto the screen; closing the window throws it away.

#include "design/CopyAlong.h"
#include "design/DesignSettings.h"
#include "design/UndoHistory.h"
#include "palette/ColorArithmetic.h"
#include "palette/ColorSets.h"
#include "types/Surface.h"
#include "types/Table.h"

#include <array>
#include <cstdint>
#include <string>

// The font size of a label as created from its template.
constexpr double kTemplateFontSize = 6.75;

struct ControlPlace {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool visible = true;
    bool operator==(const ControlPlace&) const = default;
};

// A label: a cell, a legend entry or a divider bar.
struct LabelModel {
    ControlPlace place{0, 0, 0, 0, false};
    PackedColor background = kWhite;
    PackedColor textColor = kBlack;
    std::string caption;
    std::string toolTip;
    bool border = false; // a single line around it
    double fontSize = kTemplateFontSize;
    bool operator==(const LabelModel&) const = default;
};

struct CheckBoxModel {
    static constexpr double kWidth = 12;
    static constexpr double kHeight = 13;
    ControlPlace place{0, 0, kWidth, kHeight, false};
    bool ticked = true;
};

struct PreviewModel {
    static constexpr double kSide = 32;
    ControlPlace place{0, 0, kSide, kSide, true};
    Surface image;
};

// cmbPalette; its height is the platform's, for its font.
struct ChooserModel {
    ControlPlace place;
    double fontSize = kTemplateFontSize;
    std::string text;
};

// frmSelectedColor with optColor(0..15); the tops of the buttons are twips inside the frame.
struct ColorSelectorModel {
    static constexpr double kWidth = 17;
    static constexpr double kOptionWidth = 17;
    static constexpr double kOptionHeight = 13;
    ControlPlace place{0, 0, kWidth, 0, true};
    PackedColor background = kBlack;
    Table1<double, 15> optionTopTwips;
    int selected = 15; // the checked optColor; 0 is the hidden one
};

enum class PaintTool { Single, Fill, Line };

// The tool column from top to bottom.
enum class ToolControl {
    optSingle,
    optFill,
    optLine,
    cmdMirrorHorizontal,
    cmdMirrorVertical,
    cmdClear,
    cmdUndo,
    cmdRefresh,
    cmdToACC,
    cmdSheet, // the design sheet and picture export
    cmdCopyAlong
};
constexpr int kToolControlCount = 11;
constexpr double kUndoRedoGap = 3;

// The two clicks of a line; LineStartColumn 0 means no line has been started.
struct LineToolState {
    std::int16_t LineStartColumn = 0;
    std::int16_t LineStartRow = 0;
    std::int16_t LineEndColumn = 0;
    std::int16_t LineEndRow = 0;
    bool operator==(const LineToolState&) const = default;
};

// What changed on the screen since the window last showed the model: the block of cells touched
// and whether the previews were written. The window repaints that once and clears it.
struct ScreenDamage {
    int firstRow = 33;
    int lastRow = 0;
    int firstColumn = 33;
    int lastColumn = 0;
    bool previews = false;
    bool background = false; // the window's own background

    void AddCell(int row, int column);
    bool HasCells() const { return lastRow > 0; }
    void Clear() { *this = ScreenDamage{}; }
};

// What the last refresh showed: the pattern's name, its palette and that palette's colours in the
// set then in force. Its sheet shows the same, whatever set the main window has chosen since.
struct ShownPattern {
    std::string name;
    int palette = 1; // palette 1 before any pattern was opened, as the view then reads
    ColorSet set = ColorSet::VendrickNew;
    Table1<PackedColor, 15> colors;
};

struct DesignViewModel {
    // The window itself.
    bool visible = false;
    PackedColor background = kBlack; // black until the first refresh
    double outerWidthTwips = 0;
    double outerHeightTwips = 0;
    // The client area in pixels: the outer size less the frame it was made for, never cutting off
    // the grid or the tool column.
    double innerWidth = 0;
    double innerHeight = 0;
    bool controlsCreated = false; // the cells, legend entries and legend boxes beyond their templates

    // The lattice of the cells as last laid out: cell (r, c) lies at (pitch × c, pitch × r), side × side.
    double cellPitch = 0;
    double cellSide = 0;
    // The options the last refresh styled the cells by; a painted cell follows the same rules.
    DesignSettings styledBy;

    Table1<LabelModel, 1024> lblCell; // by cell number
    Table1<LabelModel, 15> lblColors;
    Table1<CheckBoxModel, 15> chkColors;
    LabelModel lblHorizLine; // the upright bar
    LabelModel lblVertLine;  // the level bar
    ControlPlace lblToolTipText{-544, -32, 2000, 2000, true};
    std::string backgroundToolTip; // lblToolTipText's tooltip
    ChooserModel cmbPalette;
    std::array<PreviewModel, 4> picTureDT; // picTureDT, picTureDT2, picTureDT3, picTureDT4
    ColorSelectorModel frmSelectedColor;
    std::array<ControlPlace, kToolControlCount> tools;
    ControlPlace cmdRedo; // beside "&Undo", the two sharing its place in the column
    PaintTool tool = PaintTool::Single;
    bool undoEnabled = false;
    UndoHistory history; // behind the undo copy; it lasts as long as the window
    LineToolState line;
    ScreenDamage damage;
    CopyAlongState copyAlong; // its ticks last as long as the window
    ShownPattern shown;

    DesignViewModel();

    // Whether the legend box of colour index v is ticked; the hidden chkColors(0) always is.
    bool LegendTicked(int v) const { return v == 0 || chkColors(v).ticked; }
    ControlPlace& Tool(ToolControl control) { return tools[static_cast<std::size_t>(control)]; }
    const ControlPlace& Tool(ToolControl control) const { return tools[static_cast<std::size_t>(control)]; }
};

// Cell number n = 32 × (row − 1) + column, and back.
constexpr int CellNumber(int row, int column) {
    return 32 * (row - 1) + column;
}
constexpr int CellColumn(int n) {
    return n % 32 == 0 ? 32 : n % 32;
}
constexpr int CellRow(int n) {
    return (n - 1) / 32 + 1;
}
