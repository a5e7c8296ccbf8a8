/*
 * Sorts a handed-in path by its suffix alone, without opening the file.
 */
#include "app/HandedInFile.h"

#include "dialogs/FileSuffix.h"

HandedInKind KindOfHandedInFile(std::string_view path) {
    return EndsWithIgnoringCase(path, ".acs") ? HandedInKind::Collection : HandedInKind::Picture;
}
