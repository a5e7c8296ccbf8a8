#pragma once
// The "Open Recent" list: the last pictures taken in from files, newest first.

#include <string>
#include <vector>

inline constexpr int kRecentPictureCount = 10;

// The list after `path` was opened: it moves to the front, once, and the list keeps ten at most.
std::vector<std::string> WithRecentPicture(std::vector<std::string> recent, const std::string& path);

// The list without `path`.
std::vector<std::string> WithoutRecentPicture(std::vector<std::string> recent, const std::string& path);
