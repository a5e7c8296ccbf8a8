#pragma once
// The one file-dialog object of the run, shared by the picture intake and the ACS load and save.
// It keeps every property between uses, so each dialog offers the path the previous one returned.

#include "dialogs/FileDialogHost.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// Raised by ShowOpen and ShowSave on a cancel when CancelError is set.
class DialogCancelled : public std::runtime_error {
public:
    DialogCancelled() : std::runtime_error("Cancel was selected.") {}
};

class CdlgEx {
public:
    // The folder the program was started from, used when InitDir is empty.
    explicit CdlgEx(std::string startFolder) : startFolder_(std::move(startFolder)) {}

    std::string FileName;
    std::string FileTitle;
    std::string Filter;
    std::int32_t FilterIndex = 0;
    std::string InitDir;
    std::string DefaultExt;
    std::string DialogTitle;
    bool CancelError = false;
    std::uintptr_t hOwner = 0; // the owner window's handle; 0: an unowned dialog
    std::int32_t flags = 0;    // option bits for the platform dialog

    // The platform request built from the properties.
    FileDialogRequest PrepareFileDialog() const;

    void ShowOpen(FileDialogHost& host);
    void ShowSave(FileDialogHost& host);

private:
    void TakeResult(const std::string& chosen);
    std::string startFolder_;
};

// "Text|*.a;*.b|All|*.*" as description and mask pairs, in order.
std::vector<FileFilter> ParseFilter(const std::string& filter);
