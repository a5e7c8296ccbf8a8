/*
 * Compares from the last characters backwards, lower-casing both sides; the length check keeps the
 * walk inside the text, and an empty suffix matches.
 */
#include "dialogs/FileSuffix.h"

#include <algorithm>
#include <cctype>

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) {
        return false;
    }
    return std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}
