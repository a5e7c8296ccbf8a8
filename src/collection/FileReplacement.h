#pragma once
// Replacing a file's contents so that it never holds anything but its old or its new contents, and
// a save that is killed part way leaves nothing behind for the user to clean up.
//
// The new contents go to an unnamed file in the target's folder (a named temporary where the file
// system cannot make unnamed ones), are synced, get a name beside the target and are renamed over
// it; then the folder is synced. A named temporary is locked while in use; one left unlocked by a
// killed save is removed by the next save of the same file.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// Replaces the file at `path` (UTF-8; a symbolic link is followed and stays) with `bytes`. An
// existing file keeps its permissions and, where the system allows, its group. Refused, with the
// file untouched, when the file exists but may not be written, is not a regular file, or no new
// file can be made beside it. Empty on success, else why it failed, in plain words.
std::optional<std::string> ReplaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes);

// The file a save of `path` replaces: a symbolic link is followed, so that the link itself stays.
std::string ReplacedFilePath(const std::string& path);

// Whether the name `path` still leads to the open file `fd` (a save may have renamed another over it).
bool NameLeadsTo(int fd, const std::string& path);

// The name prefix of the named temporaries a save of `path` makes beside it (for tests and
// clean-up): ".NAME.save-".
std::string SaveTemporaryPrefix(const std::string& fileName);
