#pragma once
// The small part of JSON the command line writes: strings, escaped, and numbers.

#include <string>

// Appends `text` as a JSON string; bytes of 0x80 and up pass through (the text is UTF-8).
void AppendJsonString(std::string& out, const std::string& text);

// A double with enough digits to read back as the same double.
std::string JsonNumber(double value);

// A JSON array of `count` items, one a line indented under a key of the top-level object; each(i)
// appends item i to `out`.
template <typename Each> void AppendJsonArray(std::string& out, int count, Each each) {
    out += '[';
    for (int i = 0; i < count; ++i) {
        out += i == 0 ? "\n    " : ",\n    ";
        each(i);
    }
    out += "\n  ]";
}
