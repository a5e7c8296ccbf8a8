/*
 * Keeps the recent list by removing a path before putting it in front: opening c in [a, b, c]
 * gives [c, a, b]. Paths are compared as exact text.
 */
#include "app/RecentPictures.h"

#include <algorithm>

std::vector<std::string> WithRecentPicture(std::vector<std::string> recent, const std::string& path) {
    recent = WithoutRecentPicture(std::move(recent), path);
    recent.insert(recent.begin(), path);
    if (recent.size() > static_cast<std::size_t>(kRecentPictureCount)) {
        recent.resize(kRecentPictureCount);
    }
    return recent;
}

std::vector<std::string> WithoutRecentPicture(std::vector<std::string> recent, const std::string& path) {
    std::erase(recent, path);
    return recent;
}
