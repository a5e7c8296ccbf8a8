/*
 * Holds the logic behind the sheet window's buttons, apart from any drawing. The functions share
 * one SheetDialogModel: some read it to build export options and save dialog requests, while the
 * Note functions update its folder, status and shown pattern after an event. A save runs from
 * SheetFileRequest through PathWithExtension to NoteSaved, whose folder becomes the start of the
 * next request.
 */
#include "sheet/SheetDialogModel.h"

#include "dialogs/FileSuffix.h"

#include <filesystem>

namespace {

const char* Extension(SheetFileKind kind) {
    return kind == SheetFileKind::Pdf ? "pdf" : "png";
}

// The dot is part of the match, so "mypdf" does not count as ending in "pdf", while "Fox.PDF"
// does.
bool EndsWithExtension(const std::string& path, const std::string& extension) {
    return EndsWithIgnoringCase(path, "." + extension);
}

} // namespace

SheetDialogModel InitialSheetDialog(std::string_view locale, std::string folder) {
    SheetDialogModel model;
    model.sheet.paper = PaperForLocale(locale);
    model.folder = std::move(folder);
    return model;
}

bool GridAvailable(const SheetDialogModel& model) {
    return GridFitsScale(model.picture.scale);
}

// The user's grid choice stays in the model even when the scale rules it out, so it takes effect
// again once the scale allows it.
ExportOptions ExportOptionsOf(const SheetDialogModel& model) {
    return {model.picture.scale, model.picture.grid && GridAvailable(model)};
}

std::string SuggestedFileName(const std::string& title, SheetFileKind kind, int scale) {
    std::string name = title;
    for (char& ch : name) {
        // A plain char may be signed, and UTF-8 bytes from 0x80 up would then be negative and pass
        // for control characters.
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte == 0x7F ||
            std::string_view("/\\:*?\"<>|").find(ch) != std::string_view::npos) {
            ch = '_';
        }
    }
    // Runs after the replacement, so "../a" first becomes ".._a" and then "_a". A title of nothing
    // but dots ends up empty and takes the fallback name.
    const std::size_t start = name.find_first_not_of('.');
    name = start == std::string::npos ? std::string() : name.substr(start);
    if (name.empty()) {
        name = "Untitled";
    }
    if (kind == SheetFileKind::Picture) {
        name += " " + std::to_string(scale) + "x";
    }
    return name + "." + Extension(kind);
}

FileDialogRequest SheetFileRequest(const SheetDialogModel& model, SheetFileKind kind,
                                   const std::string& title) {
    FileDialogRequest request;
    request.title = kind == SheetFileKind::Pdf   ? "Save Sheet as PDF"
                    : kind == SheetFileKind::Png ? "Save Sheet as PNG"
                                                 : "Export Picture";
    request.initialFolder = model.folder;
    request.initialFileName = SuggestedFileName(title, kind, model.picture.scale);
    request.filters = {kind == SheetFileKind::Pdf ? FileFilter{"PDF document", {"*.pdf"}}
                                                  : FileFilter{"PNG picture", {"*.png"}},
                       FileFilter{"All files", {"*.*"}}};
    request.defaultExtension = Extension(kind);
    return request;
}

// Another extension is kept and added to: "Fox.png" saved as a PDF becomes "Fox.png.pdf".
std::string PathWithExtension(const std::string& path, SheetFileKind kind) {
    const std::string extension = Extension(kind);
    return EndsWithExtension(path, extension) ? path : path + "." + extension;
}

void NoteSaved(SheetDialogModel& model, const std::string& path) {
    const std::filesystem::path written(path);
    model.folder = written.parent_path().string();
    model.status = "Saved " + written.filename().string();
}

std::string SheetWindowTitle(const SheetSource& source) {
    return "Design Sheet \u2014 " + SheetTitleName(source.name);
}

void NoteShownPattern(SheetDialogModel& model, const SheetSource& source) {
    // Must compare before the assignment below. The whole source counts, so a changed cell, name
    // or colour also clears the status; the first pattern shown leaves it alone.
    if (model.shown && *model.shown != source) {
        model.status.clear();
    }
    model.shown = source;
}

void NotePrinted(SheetDialogModel& model, const std::string& outputFile) {
    model.status = outputFile.empty() ? "Sent to the printer" : "Sent to the printer: saved as " + outputFile;
}
