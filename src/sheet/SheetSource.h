#pragma once
// What a design sheet or an exported picture shows: a pattern, its name, its palette and the colour
// values of that palette in the set they were read in.

#include "design/DesignViewModel.h"
#include "palette/ColorSets.h"
#include "state/Module1.h"
#include "types/Table.h"

#include <string>

using SheetColors = Table1<PackedColor, 15>; // by colour index

struct SheetSource {
    std::string name; // UTF-8; empty for a pattern that has none
    int palette = 1;  // 1..16
    ColorSet set = ColorSet::VendrickNew;
    PatternTable pattern;
    SheetColors colors;

    bool operator==(const SheetSource&) const = default;
};

// The caption of a colour set, as its option button shows it.
std::string ColorSetCaption(ColorSet set);

// The pattern in `palette`, coloured from `tables` (the set in force, named `set`).
SheetSource MakeSheetSource(const ColorTables& tables, ColorSet set, int palette, const PatternTable& pattern,
                            std::string name);

// The pattern open in the Design View as it is now, with the name, palette and colours its last
// refresh showed.
SheetSource DesignViewSheetSource(const Module1& module, const ShownPattern& shown);

// Entry `index` of the collection, with its own name and palette.
SheetSource CollectionEntrySheetSource(const Module1& module, ColorSet set, int index);

// The colour a cell shows: white for an index that is no colour of the palette.
PackedColor CellColor(const SheetSource& source, int row, int column);

// The name a sheet is titled with, and its files and document named after, as a font can draw
// it: the name ends at its first NUL (the padding of some programs' records), every other control
// character (the undefined bytes of Windows-1252 among them) shows as "?", and it is trimmed;
// "Untitled" when nothing is left.
std::string SheetTitleName(const std::string& name);
