/*
 * Gathers a pattern with its name, palette and colours into one SheetSource, from the Design View
 * or from a collection entry, so that layout and export need not know where it came from.
 * CellColor and SheetTitleName then read the cells and names under rules shared by all who use
 * them.
 */
#include "sheet/SheetSource.h"

#include "collection/PatternName.h"
#include "collection/PatternPacking.h"

#include <utility>

namespace {

// The name as a font can draw it (see SheetTitleName), before trimming.
std::string PrintableName(const std::string& name) {
    std::string shown;
    for (std::size_t i = 0; i < name.size() && name[i] != '\0'; ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        // C1 controls, which the bytes Windows-1252 leaves undefined decode to, are C2 80..9F.
        const bool c1 = byte == 0xC2 && i + 1 < name.size() &&
                        static_cast<unsigned char>(name[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(name[i + 1]) <= 0x9F;
        if (byte < 0x20 || byte == 0x7F || c1) {
            shown += '?';
            // Skips the second byte of the pair, which would otherwise stay behind as a stray
            // continuation byte and break the UTF-8.
            i += c1 ? 1 : 0;
        } else {
            shown += name[i];
        }
    }
    return shown;
}

} // namespace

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
    // The values follow the order of the struct's fields. The colours start empty and are filled
    // from the palette's 15 entries below.
    SheetSource source{std::move(name), palette, set, pattern, {}};
    for (int k = 1; k <= 15; ++k) {
        source.colors(k) = tables.PaletteColors(k, palette);
    }
    return source;
}

SheetSource DesignViewSheetSource(const Module1& module, const ShownPattern& shown) {
    // The cells come from the module as they are now, the rest from what was last shown.
    return {shown.name, shown.palette, shown.set, module.PatternGrid, shown.colors};
}

SheetSource CollectionEntrySheetSource(const Module1& module, ColorSet set, int index) {
    // `index` counts from 0 and must lie within the entries; a negative one would turn into a huge
    // position.
    const PatternRecord& record = module.AcsEntries[static_cast<std::size_t>(index)];
    return MakeSheetSource(module, set, record.Palette, UnpackPattern(record.Bitmap),
                           TrimmedNameText(record.Name));
}

PackedColor CellColor(const SheetSource& source, int row, int column) {
    const int v = source.pattern(row, column);
    return v >= 1 && v <= 15 ? source.colors(v) : kWhite;
}

std::string SheetTitleName(const std::string& name) {
    // Cutting at the NUL comes first, so spaces before it are at the end when trimming starts:
    // "Fox  " followed by NUL padding gives "Fox".
    const std::string trimmed = TrimmedSpaces(PrintableName(name));
    return trimmed.empty() ? "Untitled" : trimmed;
}
