#pragma once
// A pattern for a sheet: palette 1 of "Vendrick's New", colour 3 everywhere but a few cells.

#include "palette/ColorSets.h"
#include "sheet/SheetSource.h"

#include <string>

inline SheetSource SheetFixtureSource(std::string name = "Fox") {
    ColorTables tables;
    ChooseColorSet(tables, ColorSet::VendrickNew);
    PatternTable pattern;
    pattern.Fill(3);
    for (int c = 1; c <= 20; ++c) {
        pattern(1, c) = 7; // 20 cells of colour 7
    }
    pattern(32, 29) = pattern(32, 30) = pattern(32, 31) = pattern(32, 32) = 14; // 4 cells of 14
    return MakeSheetSource(tables, ColorSet::VendrickNew, 1, pattern, std::move(name));
}
