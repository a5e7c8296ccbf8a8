#pragma once
// A record's name: 16 Windows-1252 bytes, left-aligned and padded with spaces. Names are typed and
// shown as UTF-8; only the name box shows them trimmed.

#include "types/PatternRecord.h"

#include <string>

using PatternNameBytes = std::array<char, PatternRecord::kNameLength>;

// Fixed-length assignment: the text in Windows-1252 ("?" for what it cannot hold), its first 16
// bytes, padded on the right with spaces.
PatternNameBytes StoreName(const std::string& utf8);

// All 16 characters decoded, trailing spaces included, as the list shows them.
std::string NameText(const PatternNameBytes& name);

// The decoded name without leading and trailing spaces, as the name box shows it.
std::string TrimmedNameText(const PatternNameBytes& name);

// A name's text without leading and trailing spaces; empty when it is all spaces.
std::string TrimmedSpaces(const std::string& text);
