#pragma once
// `tessellon-cli acs`: lists the records of an ACS file as JSON, and appends a record to one, from
// hexadecimal text or from a picture converted as `convert` does.

#include "types/PatternRecord.h"

#include <ostream>
#include <span>
#include <string>

// The JSON array `acs list` prints: one object per record in order, with name (16 characters
// decoded from Windows-1252, untrimmed), palette and pattern (1024 upper-case hexadecimal digits,
// rows from the top); ends in a newline.
std::string AcsListJson(std::span<const PatternRecord> records);

// The same, written to `out` as it is made.
void WriteAcsListJson(std::ostream& out, std::span<const PatternRecord> records);
