#pragma once
// The small part of JSON the command line writes: strings, escaped.

#include <string>

// Appends `text` as a JSON string; bytes of 0x80 and up pass through (the text is UTF-8).
void AppendJsonString(std::string& out, const std::string& text);
