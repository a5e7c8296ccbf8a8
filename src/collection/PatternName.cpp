/*
 * Converts names between UTF-8 text and the record's fixed, space-padded Windows-1252 bytes;
 * StoreName encodes before it cuts, so the limit counts bytes of the record, not of UTF-8.
 */
#include "collection/PatternName.h"

#include "types/Windows1252.h"

#include <algorithm>

PatternNameBytes StoreName(const std::string& utf8) {
    const std::string bytes = ToWindows1252(utf8);
    PatternNameBytes name;
    name.fill(' ');
    std::copy_n(bytes.begin(), std::min(bytes.size(), name.size()), name.begin());
    return name;
}

std::string NameText(const PatternNameBytes& name) {
    return FromWindows1252(std::string(name.begin(), name.end()));
}

std::string TrimmedNameText(const PatternNameBytes& name) {
    return TrimmedSpaces(NameText(name));
}

std::string TrimmedSpaces(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    // Empty or all-space text ends here, since substr would throw on npos.
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}
