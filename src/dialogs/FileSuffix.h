#pragma once
// Whether a file name ends in a given suffix (".acs", ".png"), whatever the letters' case, as file
// names handed in by users and file managers often come in capitals.

#include <string_view>

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix);
