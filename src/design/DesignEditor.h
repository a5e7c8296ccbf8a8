#pragma once
// What the painting tools, undo, clear and mirror work on: the shared tables, the Design View's
// controls and the option of the main window that painting reads at each call.

#include "design/DesignViewModel.h"
#include "design/DesignViewOptions.h"
#include "state/Module1.h"

struct PaintOptions {
    LittleImage little = LittleImage::Solo;
};

inline PaintOptions PaintOptionsFrom(const DesignViewOptions& options) {
    return {options.Little};
}

struct DesignEditor {
    Module1& module;
    DesignViewModel& view;
    PaintOptions options;
};
