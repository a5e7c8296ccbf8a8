/*
 * Sets a cell label's colours, caption and tooltip from its colour index. StyleCellAtRefresh takes
 * the first case that fits: no palette colour, legend box unticked, printer-friendly, and last the
 * plain coloured cell with or without its number. The earlier cases return at once, so their order
 * decides which option wins.
 */
#include "design/CellStyle.h"

#include <array>

namespace {

constexpr char kUnknownCaption = '?';

// Where a value has no palette colour: white with a black "?", its tooltip still the value.
void StyleUnknown(LabelModel& cell, int v) {
    cell.background = kWhite;
    cell.textColor = kBlack;
    cell.caption.assign(1, kUnknownCaption);
    cell.toolTip = IndexText(v);
}

} // namespace

std::optional<PackedColor> PaletteColorOf(const ColorTables& tables, int v, int palette) {
    // Both indices are checked before the table is read, as it is addressed from 1.
    if (v < 1 || v > 15 || palette < 1 || palette > 16) {
        return std::nullopt;
    }
    return tables.PaletteColors(v, palette);
}

std::string IndexText(int v) {
    // The texts of 0..15 are made once: a refresh asks for 1024 of them.
    static const std::array<std::string, 16> kSmall = [] {
        std::array<std::string, 16> texts;
        for (int i = 0; i < 16; ++i) {
            texts[static_cast<std::size_t>(i)] = std::to_string(i);
        }
        return texts;
    }();
    // 12 comes from the prepared texts, while 16 or -1 is converted on each call.
    if (v >= 0 && v < 16) {
        return kSmall[static_cast<std::size_t>(v)];
    }
    return std::to_string(v);
}

bool StyleCellAtRefresh(LabelModel& cell, int v, std::optional<PackedColor> color, bool ticked,
                        const DesignSettings& settings) {
    if (!color) {
        StyleUnknown(cell, v);
        cell.border = settings.printerFriendly;
        cell.fontSize = settings.f;
        return false;
    }
    cell.background = *color;
    cell.toolTip = IndexText(v);
    if (!ticked) {
        // Replaces the colour set above, but the tooltip stays, so a blanked cell still tells its
        // index.
        cell.background = kWhite;
        cell.caption.clear();
        return false;
    }
    if (settings.printerFriendly) {
        cell.background = kWhite;
        cell.textColor = kBlack;
        cell.caption = IndexText(v);
        cell.border = true;
        cell.fontSize = settings.f;
        return true;
    }
    cell.border = false;
    if (settings.numbers) {
        // The number's colour is derived from the cell's own colour, not fixed as in the
        // printer-friendly case.
        cell.textColor = ShiftColor(*color, 100);
        cell.caption = IndexText(v);
        cell.fontSize = settings.f;
    } else {
        cell.caption.clear();
    }
    return false;
}
