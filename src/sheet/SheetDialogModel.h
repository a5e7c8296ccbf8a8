#pragma once
// The sheet window's choices and what its buttons ask for: the sheet's style, paper and
// resolution, the exported picture's scale and grid, and the save dialogs they open.

#include "dialogs/FileDialogHost.h"
#include "sheet/PictureExport.h"
#include "sheet/SheetLayout.h"

#include <optional>
#include <string>
#include <string_view>

enum class SheetFileKind { Pdf, Png, Picture };

struct SheetDialogModel {
    SheetOptions sheet;
    int dpi = kDefaultSheetDpi;
    ExportOptions picture;
    std::string folder;               // where the save dialogs start: the last file's folder
    std::string status;               // one line about the last file written, of the pattern shown
    std::optional<SheetSource> shown; // the pattern the window last showed
};

// A fresh window's choices: the paper of the locale, everything else at its default.
SheetDialogModel InitialSheetDialog(std::string_view locale, std::string folder);

// Whether the picture's scale allows grid lines (see GridFitsScale).
bool GridAvailable(const SheetDialogModel& model);

// The options the picture is exported with: no grid where none is available.
ExportOptions ExportOptionsOf(const SheetDialogModel& model);

// "Fox.pdf", "Fox.png", "Fox 8x.png": the title with the characters no file name may hold
// (path separators, the reserved punctuation of common file systems, control characters, leading
// dots) made "_", so that a name can never lead the file elsewhere.
std::string SuggestedFileName(const std::string& title, SheetFileKind kind, int scale);

// The save dialog for a kind of file, starting in the model's folder with the suggested name.
FileDialogRequest SheetFileRequest(const SheetDialogModel& model, SheetFileKind kind,
                                   const std::string& title);

// The path the dialog chose, with the kind's extension added when it has none of its own.
std::string PathWithExtension(const std::string& path, SheetFileKind kind);

// "Design Sheet — Fox": the window's title, by which two sheet windows are told apart.
std::string SheetWindowTitle(const SheetSource& source);

// The window shows `source` now: a status line written about another pattern no longer holds.
void NoteShownPattern(SheetDialogModel& model, const SheetSource& source);

// After a file was written: the next dialog starts in its folder, and the status says so.
void NoteSaved(SheetDialogModel& model, const std::string& path);
// After printing: the status says so, and where the file went when the printer wrote to one
// (`outputFile`; empty for paper).
void NotePrinted(SheetDialogModel& model, const std::string& outputFile);
