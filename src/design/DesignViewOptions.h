#pragma once
// The "Design View Options" frame of the main window as the Design View reads it: the text boxes'
// texts as typed and the check boxes and options as set.

#include <string>

enum class LittleImage { Solo, Four, Mix };

struct DesignViewOptions {
    std::string CellSide = "12";
    std::string CellBetween = "2";
    std::string CellFontSize = "7";
    std::string R = "30";
    std::string G = "30";
    std::string B = "30";
    std::string RD = "255";
    std::string GD = "0";
    std::string BD = "0";
    bool Numbers = true;
    bool PrinterFriendly = false;
    bool Quarters = true;
    LittleImage Little = LittleImage::Solo;

    bool operator==(const DesignViewOptions&) const = default;
};
