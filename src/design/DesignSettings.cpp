/*
 * Turns the option texts into the numbers one refresh works with. Clamping comes first and changes
 * the caller's options, so the values read afterwards are those the boxes should then show.
 */
#include "design/DesignSettings.h"

#include "design/OptionText.h"

PackedColor ColorFromValues(double red, double green, double blue) {
    return PackColor(RoundHalfEven(red), RoundHalfEven(green), RoundHalfEven(blue));
}

DesignSettings ReadDesignSettings(DesignViewOptions& o) {
    for (std::string* colorBox : {&o.R, &o.G, &o.B, &o.RD, &o.GD, &o.BD}) {
        ClampTextBox(*colorBox, 0, 255);
    }
    // A side of at least 1 keeps the pitch above 0 even with gap 0; the hit test finds no cell
    // otherwise.
    ClampTextBox(o.CellSide, 1, 100);
    ClampTextBox(o.CellBetween, 0, 100);
    ClampTextBox(o.CellFontSize, 1, 100);

    DesignSettings settings;
    settings.s = NumericValue(o.CellSide);
    settings.f = NumericValue(o.CellFontSize);
    settings.b = NumericValue(o.CellBetween);
    settings.background = ColorFromValues(NumericValue(o.R), NumericValue(o.G), NumericValue(o.B));
    settings.divisor = ColorFromValues(NumericValue(o.RD), NumericValue(o.GD), NumericValue(o.BD));
    settings.numbers = o.Numbers;
    settings.printerFriendly = o.PrinterFriendly;
    settings.quarters = o.Quarters;
    settings.little = o.Little;
    return settings;
}
