#pragma once
// A file the user hands to the program without a dialog (dropped on the main window, chosen from
// "Open Recent", named on the command line): a collection when it ends in ".acs", else a picture.

#include <string_view>

enum class HandedInKind { Picture, Collection };

HandedInKind KindOfHandedInFile(std::string_view path);
