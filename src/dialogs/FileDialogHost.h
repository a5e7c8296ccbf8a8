#pragma once
// What the shared file-dialog object asks of the platform: show an open or save dialog.

#include <cstdint>
#include <string>
#include <vector>

struct FileFilter {
    std::string description;
    std::vector<std::string> masks; // "*.jpg", "*.*", ...
    bool operator==(const FileFilter&) const = default;
};

struct FileDialogRequest {
    std::string title;           // empty: the platform's own caption
    std::string initialFolder;   // never empty: the caller resolves it
    std::string initialFileName; // may carry a folder of its own
    std::vector<FileFilter> filters;
    int selectedFilter = 0; // 0-based
    std::string defaultExtension;
    std::uintptr_t owner = 0; // 0: unowned
    std::int32_t flags = 0;   // option bits, hook and template bits cleared
    bool operator==(const FileDialogRequest&) const = default;
};

class FileDialogHost {
public:
    virtual ~FileDialogHost() = default;
    // Each returns the chosen path, or an empty text when the user cancelled.
    virtual std::string RunOpenDialog(const FileDialogRequest& request) = 0;
    virtual std::string RunSaveDialog(const FileDialogRequest& request) = 0;
};
