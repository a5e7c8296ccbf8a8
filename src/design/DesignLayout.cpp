/*
 * Computes where the Design View's controls lie and how they look, writing into the view model
 * from the shared tables and one set of settings. The steps hand positions on through the model:
 * the previews hang from the grid's bottom edge, the legend fills the room between chooser and
 * previews, the tool column starts at the first legend box, and the selector and window size are
 * measured from what has been placed. Run out of order, a step would measure from the previous
 * refresh's positions. The settings kept in styledBy let a later edit settle the background
 * without reading the options again.
 */
#include "design/DesignLayout.h"

#include "design/CellStyle.h"
#include "design/SmallPreviews.h"
#include "types/TwipRect.h"

#include <algorithm>

double ChooserHeight(double f) {
    // The font's line (about 1.5 × its size in pixels at 96 dpi) and the frame: 21 pixels at 7
    // points, as the chooser has always been; it does not shrink below that.
    return std::max(21.0, f * 96 / 72 * 1.5 + 7);
}

namespace {

constexpr double kChkToToolGap = 15;
constexpr double kLegendToCheckGap = 5;
constexpr double kSelectorLeftOfLegend = 20;
constexpr double kSelectorTwipsPerPixel = 14.95;
constexpr double kOuterHeightFactor = 15.72;
constexpr double kOuterHeightExtra = 305;
constexpr double kOuterWidthFactor = 15.5;
// The outer size is that of a sizable window with a 4-pixel border on each side and a 19-pixel
// caption; the client area is what that frame leaves, and the window system adds its own frame.
constexpr double kFrameWidth = 8;
constexpr double kFrameHeight = 27;
// Room beyond the last control when the client area must grow to hold it.
constexpr double kFitMargin = 8;

// A control cannot be smaller than nothing.
double Size(double value) {
    return std::max(0.0, value);
}

// Meant to run once per view: a new CheckBoxModel is ticked, so repeating this at a refresh would
// tick again the legend boxes that had been cleared. Labels and boxes start hidden in their
// models, hence the explicit visible flags.
void CreateControls(DesignViewModel& view) {
    for (int n = 1; n <= 1024; ++n) {
        view.lblCell(n) = LabelModel{};
        view.lblCell(n).place.visible = true;
    }
    for (int k = 1; k <= 15; ++k) {
        view.lblColors(k) = LabelModel{};
        view.lblColors(k).border = true;
        view.lblColors(k).place.visible = true;
        view.chkColors(k) = CheckBoxModel{};
        view.chkColors(k).place.visible = true;
    }
    view.controlsCreated = true;
}

// The grid starts one pitch in from the client area's edge. With side 12 and gap 2 the pitch is
// 14, so cell (1, 1) starts at 14 and cell (32, 32) spans 448 to 460 both ways. The hit test works
// backwards from the pitch and side stored here, so they must match the places given to the cells.
void StyleCells(DesignViewModel& view, const Module1& module, const DesignSettings& st) {
    const double pitch = st.s + st.b;
    view.cellPitch = pitch;
    view.cellSide = st.s;
    view.styledBy = st;
    for (int r = 1; r <= 32; ++r) {
        for (int c = 1; c <= 32; ++c) {
            const int v = module.PatternGrid(r, c);
            LabelModel& cell = view.lblCell(CellNumber(r, c));
            cell.place.width = st.s;
            cell.place.height = st.s;
            cell.place.left = pitch * c;
            cell.place.top = pitch * r;
            // LegendTicked(0) is true, so the range test is what makes value 0 count as unticked;
            // it also keeps the box index within 1 to 15.
            const bool ticked = v >= 1 && v <= 15 && view.LegendTicked(v);
            // A single cell answering true whitens the whole background, and nothing in the loop
            // sets it back, so the chosen colour has to be in place before the loop starts.
            if (StyleCellAtRefresh(cell, v, PaletteColorOf(module, v, module.CurrentPalette), ticked, st)) {
                view.background = kWhite;
            }
        }
    }
}

// Whether a refresh with the view's last options would print cell value v white and numbered.
bool PrintedOnPaper(const DesignViewModel& view, const Module1& module, int v) {
    return view.styledBy.printerFriendly && v >= 1 && v <= 15 && view.LegendTicked(v) &&
           PaletteColorOf(module, v, module.CurrentPalette).has_value();
}

// The first preview is placed up from the grid's bottom edge, 460 with side 12 and gap 2: alone it
// starts at 428, in the two-row arrangement at 396. The other three get their places even while
// hidden.
void PlaceAndDrawPreviews(DesignViewModel& view, const Module1& module, const DesignSettings& st) {
    const double pitch = st.s + st.b;
    const double gridBottom = pitch * 32 + st.s;
    ControlPlace& first = view.picTureDT[0].place;
    first.left = pitch * 35 + 1;
    const bool solo = st.little == LittleImage::Solo;
    first.top = gridBottom - PreviewModel::kSide - (solo ? 0 : PreviewModel::kSide);
    for (int i = 1; i < 4; ++i) {
        view.picTureDT[static_cast<std::size_t>(i)].place.visible = !solo;
    }

    for (int r = 1; r <= 32; ++r) {
        for (int c = 1; c <= 32; ++c) {
            const int v = module.PatternGrid(r, c);
            // A value that has no palette colour is drawn white.
            const PackedColor color = PaletteColorOf(module, v, module.CurrentPalette).value_or(kWhite);
            WritePreviewPixel(view.picTureDT, st.little, r, c, color);
        }
    }
    view.damage.previews = true;

    const double side = PreviewModel::kSide;
    view.picTureDT[1].place.left = first.left + side;
    view.picTureDT[1].place.top = first.top;
    view.picTureDT[2].place.left = first.left;
    view.picTureDT[2].place.top = first.top + side;
    view.picTureDT[3].place.left = first.left + side;
    view.picTureDT[3].place.top = first.top + side;
}

// The left edge, 35 pitches in, is shared with the legend. The chooser's bottom is where the
// legend's room begins, so a larger font leaves the legend less height.
void PlaceChooser(DesignViewModel& view, const Module1& module, const DesignSettings& st) {
    ChooserModel& chooser = view.cmbPalette;
    chooser.place.width = 5 * st.s + 17;
    chooser.place.left = (st.s + st.b) * 35;
    chooser.place.top = st.s + st.b;
    chooser.place.height = ChooserHeight(st.f);
    chooser.fontSize = st.f;
    chooser.text = "Palette " + std::to_string(module.CurrentPalette);
}

// Divides the room between chooser and previews into 15 equal steps. With side 12, gap 2, font 7
// and one preview, it runs from 37 to 427, so d is 26 and entry 15 starts at 401.
void StyleLegend(DesignViewModel& view, const Module1& module, const DesignSettings& st) {
    const ControlPlace& chooser = view.cmbPalette.place;
    const double t0 = chooser.top + chooser.height + st.b;
    const double t1 = view.picTureDT[0].place.top - 1;
    const double d = (t1 - t0) / 15;
    for (int k = 1; k <= 15; ++k) {
        LabelModel& entry = view.lblColors(k);
        const PackedColor color = PaletteColorOf(module, k, module.CurrentPalette).value_or(kWhite);
        entry.place.width = 5 * st.s;
        entry.place.left = (st.s + st.b) * 35;
        entry.place.top = t0 + d * (k - 1);
        // Neighbours are b - 2 pixels apart, so with gap 0 they overlap by two. When the room is
        // too small d turns negative: side 1, gap 0, font 7 and four previews give d = -3.6 and a
        // height of -1.6, held at 0.
        entry.place.height = Size(d - (st.b - 2));
        entry.background = color;
        entry.toolTip = IndexText(k);
        if (st.numbers) {
            entry.textColor = ShiftColor(color, 100);
            entry.fontSize = st.f;
            entry.caption = IndexText(k);
        } else {
            // The caption of an earlier refresh would otherwise stay, since entries are reused.
            entry.caption.clear();
        }
        entry.border = true;

        ControlPlace& box = view.chkColors(k).place;
        box.left = entry.place.left + entry.place.width + kLegendToCheckGap;
        box.top = entry.place.top + (entry.place.height - box.height) / 2;
    }
}

// Each bar covers the gap after cell 16 and one pixel of the cells on both sides. With side 12 and
// gap 2 that gap is 236 to 238 and the bar spans 235 to 239; its length of 446 runs from the first
// cell's edge to the last one's.
void PlaceBars(DesignViewModel& view, const DesignSettings& st) {
    const double pitch = st.s + st.b;
    const double middle = pitch * 16 + st.s - 1; // the right (bottom) edge of cell 16, less one
    const double length = 32 * st.s + 31 * st.b;
    const double thickness = st.b + 2;
    view.lblHorizLine.place = {middle, pitch, thickness, length, st.quarters};
    view.lblVertLine.place = {pitch, middle, length, thickness, st.quarters};
    if (st.quarters) {
        view.lblHorizLine.background = st.divisor;
        view.lblVertLine.background = st.divisor;
    }
}

// Stacks the controls in ToolControl order, so reordering that enum moves them on the screen. A
// hidden control still takes up its room.
void PlaceToolColumn(DesignViewModel& view, const DesignSettings& st) {
    const ControlPlace& firstBox = view.chkColors(1).place;
    const double x = firstBox.left + firstBox.width + kChkToToolGap;
    double top = firstBox.top;
    for (ControlPlace& control : view.tools) {
        control.left = x;
        control.top = top;
        top += control.height + 2 * st.b;
    }
    // "Redo" is not in the tools array, so the loop above does not reach it and it is placed from
    // "&Undo" once that has its position.
    const ControlPlace& undo = view.Tool(ToolControl::cmdUndo);
    view.cmdRedo.left = undo.left + undo.width + kUndoRedoGap;
    view.cmdRedo.top = undo.top;
}

void PlaceColorSelector(DesignViewModel& view, const DesignSettings& st) {
    ColorSelectorModel& selector = view.frmSelectedColor;
    const ControlPlace& first = view.lblColors(1).place;
    const ControlPlace& last = view.lblColors(15).place;
    selector.place.left = first.left - kSelectorLeftOfLegend;
    selector.place.top = first.top;
    selector.place.height = Size(last.top + last.height - first.top);
    selector.background = st.background;
    for (int k = 1; k <= 15; ++k) {
        // The offset is measured from the frame's top because the buttons lie inside it. With
        // entries 26 high the first is (26 - 12) / 2 = 7 pixels down, stored as 104.65 twips.
        const double offset = view.lblColors(k).place.top - selector.place.top + (first.height - 12) / 2;
        selector.optionTopTwips(k) = offset * kSelectorTwipsPerPixel;
    }
}

void SizeWindow(DesignViewModel& view) {
    const ControlPlace& lastCell = view.lblCell(1024).place;
    // The window reaches to the right edge of "Redo", where "&Undo" alone once ended.
    const ControlPlace& redo = view.cmdRedo;
    view.outerHeightTwips = (lastCell.top + lastCell.height) * kOuterHeightFactor + kOuterHeightExtra;
    view.outerWidthTwips = (redo.left + redo.width) * kOuterWidthFactor;

    // The grid and the tool column hold the rightmost and lowest controls.
    double right = lastCell.left + lastCell.width;
    // With a wide gap the tool column can end below the grid, since each control adds twice the
    // gap, so both are compared.
    double bottom = lastCell.top + lastCell.height;
    for (const ControlPlace& control : view.tools) {
        if (control.visible) {
            right = std::max(right, control.left + control.width);
            bottom = std::max(bottom, control.top + control.height);
        }
    }
    view.innerWidth = std::max(view.outerWidthTwips / kTwipsPerPixel - kFrameWidth, right + kFitMargin);
    view.innerHeight = std::max(view.outerHeightTwips / kTwipsPerPixel - kFrameHeight, bottom + kFitMargin);
}

// Copies the colours by value, so later changes to the module's tables leave the record alone. A
// palette number outside 1 to 16 falls back to 1, which keeps the column index valid.
void RecordShownPattern(DesignViewModel& view, const Module1& module) {
    ShownPattern& shown = view.shown;
    shown.name = module.PatternName;
    shown.palette = module.CurrentPalette >= 1 && module.CurrentPalette <= 16 ? module.CurrentPalette : 1;
    shown.set = module.SetInForce;
    for (int k = 1; k <= 15; ++k) {
        shown.colors(k) = module.PaletteColors(k, shown.palette);
    }
}

} // namespace

// The background is set before StyleCells, which may turn it white; setting it afterwards would
// lose that.
void LayOutDesignView(DesignViewModel& view, const Module1& module, const DesignSettings& settings) {
    view.visible = false;
    view.background = settings.background;
    if (!view.controlsCreated) {
        CreateControls(view);
    }
    StyleCells(view, module, settings);
    PlaceAndDrawPreviews(view, module, settings);
    PlaceChooser(view, module, settings);
    StyleLegend(view, module, settings);
    PlaceBars(view, settings);
    PlaceToolColumn(view, settings);
    PlaceColorSelector(view, settings);
    SizeWindow(view);
    FollowPattern(view.copyAlong, module.PatternGrid); // another pattern shown has ticks of its own
    RecordShownPattern(view, module);
    view.visible = true;
}

// Decides among three cases: white if some cell is printed, the colour of the last refresh if the
// background is white without need, otherwise the background as it is. It relies on styledBy, so
// it follows the last refresh and not options typed since.
void FollowPaperBackground(DesignViewModel& view, const Module1& module) {
    if (!view.styledBy.printerFriendly) {
        return; // only printer friendly cells whiten the background
    }
    bool printed = false;
    // One printed cell settles the answer, so both loops stop at the first.
    for (int r = 1; r <= 32 && !printed; ++r) {
        for (int c = 1; c <= 32 && !printed; ++c) {
            printed = PrintedOnPaper(view, module, module.PatternGrid(r, c));
        }
    }
    // A background drawn at random since the refresh stays while the pattern does not change sides.
    const PackedColor wanted = printed                     ? kWhite
                               : view.background == kWhite ? view.styledBy.background
                                                           : view.background;
    // Damage is marked only on a real change, so an ordinary edit does not ask for the whole
    // background to be repainted.
    if (wanted != view.background) {
        view.background = wanted;
        view.damage.background = true;
    }
}
