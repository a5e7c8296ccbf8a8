#pragma once
// How a cell label looks for its colour index, at a refresh of the whole view and, by the same
// options, when one cell is painted. Colour indices outside 1..15 have no palette colour and show
// as a white cell with "?".

#include "design/DesignSettings.h"
#include "design/DesignViewModel.h"
#include "palette/ColorSets.h"

#include <optional>

// PaletteColors(v, palette), or nothing when v is not 1..15 or the palette not 1..16.
std::optional<PackedColor> PaletteColorOf(const ColorTables& tables, int v, int palette);

// The caption and tooltip of colour index v: v in decimal.
std::string IndexText(int v);

// Styles `cell` for colour index v at a refresh; `ticked` is its legend box. Returns true when
// the printer-friendly row applied, which turns the window background white.
bool StyleCellAtRefresh(LabelModel& cell, int v, std::optional<PackedColor> color, bool ticked,
                        const DesignSettings& settings);
