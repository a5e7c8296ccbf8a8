#pragma once
// A pattern as text: 1024 hexadecimal digits, one colour index per cell, rows from the top and
// columns from the left. The command line reads and writes patterns this way.

#include "types/PatternTable.h"

#include <optional>
#include <string>
#include <string_view>

// Upper-case digits; indices outside 0..15 are written as their low four bits.
std::string PatternToHex(const PatternTable& pattern);

// Accepts upper or lower case; nothing when the text is not 1024 hexadecimal digits.
std::optional<PatternTable> PatternFromHex(std::string_view text);
