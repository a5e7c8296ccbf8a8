#pragma once
// The four built-in sets of colour values for the game's 16 palettes of 15 colours.

#include "palette/ColorArithmetic.h"
#include "types/Table.h"

#include <cassert>
#include <cstdint>

// In the order of their option buttons in the "Colors" frame.
enum class ColorSet { Community, VendrickNew, Orvane, VendrickOld };

using PaletteTable = Table2<PackedColor, 15, 16>;     // by (colour 1..15, palette 1..16)
using ComponentTable = Table2<int, 15, 16>;           // same indexing, 0..255
using ColorValidTable = Table2<std::int16_t, 15, 16>; // -1 usable, 0 excluded

// The palette colours in force and their components; they change only when a set is chosen.
struct ColorTables {
    ColorSet SetInForce = ColorSet::VendrickNew; // the set the tables were last filled from
    PaletteTable PaletteColors;
    ComponentTable PaletteRed;
    ComponentTable PaletteGreen;
    ComponentTable PaletteBlue;
};

// The palettes a conversion chooses from: the colours of the set in force and which of them it may use.
struct PalettesInForce {
    const ColorTables& colors;
    const ColorValidTable& valid;

    bool Usable(int color, int palette) const { return valid(color, palette) == -1; }
};

// The set's packed colour for (colour, palette).
PackedColor ColorSetEntry(ColorSet set, int color, int palette);

// Fills PaletteColors from the set and splits it into the component tables, and notes the set;
// nothing else changes.
void ChooseColorSet(ColorTables& tables, ColorSet set);
