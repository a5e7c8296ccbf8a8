/*
 * Works out the rectangles of the copy-along panel and of the numbered strips along the grid, the
 * grown client size and which tools stay enabled, all from the view model and without changing it.
 * The client size builds on the panel's place, and the strip, its numbers and its quarter mark
 * share one strip depth, so they must change together. Cell i starts at cellPitch * i in both
 * directions.
 */
#include "design/CopyAlongLayout.h"

#include <algorithm>

namespace {

constexpr double kGap = 15;
constexpr double kPanelWidth = 260;
constexpr double kPanelLeastHeight = 420;
constexpr double kMargin = 14;
constexpr double kRulerReach = 2; // the reach of the marks around a cell, kept clear
// Below this many pixels in a cell or across the strip, no numbers are given.
constexpr double kLeastRulerRoom = 6;

} // namespace

ControlPlace CopyAlongPanelPlace(const DesignViewModel& view) {
    double right = 0;
    for (const ControlPlace& tool : view.tools) {
        right = std::max(right, tool.left + tool.width);
    }
    const double top = view.cmbPalette.place.top;
    // Cell 32 starts at cellPitch * 32, so its far side lies one cellSide beyond. With pitch 16
    // and side 14 that is 526; a top of 40 gives a height of 486, while a top of 120 gives 406,
    // which is raised to 420.
    const double gridBottom = view.cellPitch * 32 + view.cellSide;
    const double height = std::max(kPanelLeastHeight, gridBottom - top);
    return {right + kGap, top, kPanelWidth, height, view.copyAlong.on};
}

ClientSize CopyAlongClientSize(const DesignViewModel& view, ClientSize normal) {
    if (!view.copyAlong.on) {
        return normal;
    }
    const ControlPlace panel = CopyAlongPanelPlace(view);
    // Each direction grows on its own and never shrinks below the normal size.
    return {std::max(normal.width, panel.left + panel.width + kMargin),
            std::max(normal.height, panel.top + panel.height + kMargin)};
}

bool ToolEnabled(const DesignViewModel& view, ToolControl control) {
    switch (control) {
    case ToolControl::optSingle:
    case ToolControl::optFill:
    case ToolControl::optLine:
    case ToolControl::cmdMirrorHorizontal:
    case ToolControl::cmdMirrorVertical:
    case ToolControl::cmdClear:
        return !view.copyAlong.on;
    case ToolControl::cmdUndo:
        return !view.copyAlong.on && view.undoEnabled;
    default:
        return true;
    }
}

bool RedoEnabled(const DesignViewModel& view) {
    return !view.copyAlong.on && view.history.CanRedo();
}

ControlPlace CopyAlongRulerPlace(const DesignViewModel& view, RulerEdge edge) {
    const double pitch = view.cellPitch;
    // Held at zero, as a pitch under 2 would otherwise give the strip a negative depth.
    const double across = std::max(0.0, pitch - kRulerReach);
    const double along = pitch * 32 + view.cellSide + kRulerReach;
    if (edge == RulerEdge::Top) {
        return {0, 0, along, across, view.copyAlong.on};
    }
    return {0, 0, across, along, view.copyAlong.on};
}

std::vector<RulerNumber> CopyAlongRulerNumbers(const DesignViewModel& view, RulerEdge edge) {
    const double pitch = view.cellPitch;
    const double across = std::max(0.0, pitch - kRulerReach);
    std::vector<RulerNumber> numbers;
    if (std::min(view.cellSide, across) < kLeastRulerRoom) {
        return numbers; // no room to read them in
    }
    for (int i = 1; i <= 32; ++i) {
        const ControlPlace place = edge == RulerEdge::Top ? ControlPlace{pitch * i, 0, view.cellSide, across}
                                                          : ControlPlace{0, pitch * i, across, view.cellSide};
        numbers.push_back({i, place, i == 16 || i == 17});
    }
    return numbers;
}

ControlPlace CopyAlongRulerMark(const DesignViewModel& view, RulerEdge edge) {
    const double across = std::max(0.0, view.cellPitch - kRulerReach);
    // The mark ends at the strip's inner side, so it begins at across - length: with across 14 it
    // covers 7 to 14.
    const double length = across / 2; // from the grid's side half way to the window's edge
    if (edge == RulerEdge::Top) {
        const ControlPlace& bar = view.lblHorizLine.place;
        return {bar.left, across - length, bar.width, length, bar.visible};
    }
    const ControlPlace& bar = view.lblVertLine.place;
    return {across - length, bar.top, length, bar.height, bar.visible};
}

double CopyAlongRulerTextPixels(const DesignViewModel& view) {
    const double room = std::min(view.cellSide, view.cellPitch - kRulerReach);
    // A room of 14 gives 9.8 pixels. A room of 6 would give 4.2 and is held at 6.
    return std::clamp(room * 0.7, 6.0, 16.0);
}
