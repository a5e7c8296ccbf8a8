#pragma once
// The Windows ANSI code page (1252): the 8-bit text of ACS names and of the submission link.

#include <string>

// UTF-8 text to Windows-1252 bytes; a character the code page cannot hold becomes "?".
std::string ToWindows1252(const std::string& utf8);

// Windows-1252 bytes to UTF-8 text. The five bytes the code page leaves undefined (81, 8D, 8F, 90,
// 9D) decode to the C1 control of the same number, so every byte survives a round trip.
std::string FromWindows1252(const std::string& bytes);
