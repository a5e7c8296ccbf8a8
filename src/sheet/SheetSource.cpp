#include "sheet/SheetSource.h"

#include <utility>

std::string ColorSetCaption(ColorSet set) {
    switch (set) {
    case ColorSet::Community:
        return "Animal Crossing Community";
    case ColorSet::VendrickNew:
        return "Vendrick's New";
    case ColorSet::Orvane:
        return "Orvane's";
    case ColorSet::VendrickOld:
        return "Vendrick's Old";
    }
    return {};
}

SheetSource MakeSheetSource(const ColorTables& tables, ColorSet set, int palette, const PatternTable& pattern,
                            std::string name) {
    SheetSource source{std::move(name), palette, set, pattern, {}};
    for (int k = 1; k <= 15; ++k) {
        source.colors(k) = tables.PaletteColors(k, palette);
    }
    return source;
}

PackedColor CellColor(const SheetSource& source, int row, int column) {
    const int v = source.pattern(row, column);
    return v >= 1 && v <= 15 ? source.colors(v) : PackColor(255, 255, 255);
}

std::string SheetTitleName(const std::string& name) {
    const std::size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) {
        return "Untitled";
    }
    const std::size_t last = name.find_last_not_of(' ');
    return name.substr(first, last - first + 1);
}
