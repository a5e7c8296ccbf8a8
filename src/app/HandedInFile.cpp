#include "app/HandedInFile.h"

#include <algorithm>
#include <cctype>

HandedInKind KindOfHandedInFile(std::string_view path) {
    constexpr std::string_view kCollection = ".acs";
    if (path.size() < kCollection.size()) {
        return HandedInKind::Picture;
    }
    const std::string_view end = path.substr(path.size() - kCollection.size());
    const bool isCollection = std::equal(end.begin(), end.end(), kCollection.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
    return isCollection ? HandedInKind::Collection : HandedInKind::Picture;
}
