#pragma once
// The submission link for the community website: the page address, the palette, the name the user
// typed and the whole pattern, as plain ASCII text for the browser.

#include "types/PatternTable.h"

#include <string>
#include <string_view>

// The community's web host, a build setting.
inline constexpr const char* kCommunityHost = TESSELLON_COMMUNITY_HOST;

// Only this many characters of the name travel with the link.
constexpr std::size_t kUploadNameCharacters = 100;

// Escapes every byte but the ASCII letters and digits as "%" and two upper-case hexadecimal digits.
std::string UrlEncodeBytes(std::string_view bytes);

// UTF-8 text encoded by its Windows-1252 bytes (a character the code page lacks becomes "?", %3F).
std::string UrlEncode(const std::string& utf8Text);

// "http://HOST/pattern_add.asp?PatternID=0&PaletteNumber=P&PatternName=NAME&PatternBitmap=DIGITS",
// with the name cut to its first 100 characters and encoded, and one digit per cell, rows from the
// top and columns from the left. `palette` is 1..16.
std::string BuildUploadUrl(int palette, const std::string& utf8Name, const PatternTable& pattern,
                           std::string_view host = kCommunityHost);
