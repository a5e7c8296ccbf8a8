#include "design/CopyAlongLayout.h"

#include <algorithm>

namespace {

constexpr double kGap = 15;
constexpr double kPanelWidth = 260;
constexpr double kPanelLeastHeight = 420;
constexpr double kMargin = 14;

} // namespace

ControlPlace CopyAlongPanelPlace(const DesignViewModel& view) {
    double right = 0;
    for (const ControlPlace& tool : view.tools) {
        right = std::max(right, tool.left + tool.width);
    }
    const double top = view.cmbPalette.place.top;
    const double gridBottom = view.cellPitch * 32 + view.cellSide;
    const double height = std::max(kPanelLeastHeight, gridBottom - top);
    return {right + kGap, top, kPanelWidth, height, view.copyAlong.on};
}

ClientSize CopyAlongClientSize(const DesignViewModel& view, ClientSize normal) {
    if (!view.copyAlong.on) {
        return normal;
    }
    const ControlPlace panel = CopyAlongPanelPlace(view);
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
