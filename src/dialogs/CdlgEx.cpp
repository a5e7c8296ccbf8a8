/*
 * Turns the dialog properties into a platform request, runs it through the given host and writes
 * the answer back into the same properties. An open and a save differ only in the host call, since
 * both build the request and take the result the same way. A chosen path stays in FileName, so the
 * next request starts from it.
 */
#include "dialogs/CdlgEx.h"

#include <sstream>

namespace {

// Hook procedure, template and template handle: the dialog is always the platform's own.
constexpr std::int32_t kNoHookOrTemplateBits = 0x20 | 0x40 | 0x80;

std::vector<std::string> SplitOn(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(text);
    while (std::getline(stream, part, separator)) {
        parts.push_back(part);
    }
    return parts;
}

std::string FileTitleOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

std::vector<FileFilter> ParseFilter(const std::string& filter) {
    const std::vector<std::string> parts = SplitOn(filter, '|');
    std::vector<FileFilter> filters;
    // A description without a mask part after it is dropped: "Text|*.a|All" yields just the Text
    // pair.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        filters.push_back({parts[i], SplitOn(parts[i + 1], ';')});
    }
    return filters;
}

FileDialogRequest CdlgEx::PrepareFileDialog() const {
    FileDialogRequest request;
    request.title = DialogTitle;
    request.initialFolder = InitDir.empty() ? startFolder_ : InitDir;
    request.initialFileName = FileName;
    request.filters = ParseFilter(Filter);
    // FilterIndex counts from 1 and the request from 0, so 2 becomes 1, while 0 or less selects
    // the first filter.
    request.selectedFilter = FilterIndex > 0 ? FilterIndex - 1 : 0;
    request.defaultExtension = DefaultExt;
    request.owner = hOwner;
    request.flags = flags & ~kNoHookOrTemplateBits;
    return request;
}

void CdlgEx::ShowOpen(FileDialogHost& host) {
    TakeResult(host.RunOpenDialog(PrepareFileDialog()));
}

void CdlgEx::ShowSave(FileDialogHost& host) {
    TakeResult(host.RunSaveDialog(PrepareFileDialog()));
}

void CdlgEx::TakeResult(const std::string& chosen) {
    if (!chosen.empty()) {
        FileName = chosen;
        FileTitle = FileTitleOf(chosen);
        return;
    }
    if (CancelError) {
        // Thrown before FileName is cleared, so a caller that catches it still finds the earlier
        // path there.
        throw DialogCancelled();
    }
    FileName.clear();
}
