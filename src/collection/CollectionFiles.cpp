/*
 * Runs the save and load commands on one shared dialog, holding the opposite button off for the
 * whole call. The guard built first in each function shows the window's state as the call starts
 * and again as it ends. An empty FileName after the dialog ends the file work, and the saved
 * snapshot moves on only after a write or read that succeeded.
 */
#include "collection/CollectionFiles.h"

#include "collection/AcsFile.h"
#include "collection/CollectionChanges.h"
#include "collection/CollectionOperations.h"

namespace {

// Sets a button's flag off for the guard's life and back on when it ends, on every path.
class DisabledWhile {
public:
    DisabledWhile(bool& enabled, CollectionView& view) : enabled_(enabled), view_(view) {
        enabled_ = false;
        view_.ShowModel();
    }
    // Runs after the rest of the caller's body, so the button comes back only once messages and
    // list updates are done.
    ~DisabledWhile() {
        enabled_ = true;
        view_.ShowModel();
    }
    DisabledWhile(const DisabledWhile&) = delete;
    DisabledWhile& operator=(const DisabledWhile&) = delete;

private:
    bool& enabled_;
    CollectionView& view_;
};

void PrepareDialog(CdlgEx& dialog) {
    dialog.CancelError = false;
    dialog.Filter = kAcsFilter;
}

} // namespace

void SaveAcs(const CollectionFileContext& c) {
    const DisabledWhile loadOff(c.model.LoadEnabled, c.view);
    PrepareDialog(c.dialog);
    c.dialog.ShowSave(c.host);
    const std::string path = c.dialog.FileName;
    if (path.empty()) {
        return;
    }
    if (const auto failure = WriteAcsFile(path, CollectionEntries(c.module))) {
        c.view.ShowMessage(AcsSaveFailureMessage(path, *failure));
        return;
    }
    MarkCollectionSaved(c.module);
}

void LoadAcs(const CollectionFileContext& c) {
    const DisabledWhile saveOff(c.model.SaveEnabled, c.view);
    PrepareDialog(c.dialog);
    c.dialog.ShowOpen(c.host);
    const std::string path = c.dialog.FileName;
    // Read before any replacement, since a kept collection gets this same row back.
    int shown = c.view.SelectedRow();
    if (!path.empty()) {
        AcsReadResult file = ReadAcsFile(path);
        // A file that opens but proves invalid still clears the preview; one that cannot be opened
        // leaves it.
        if (file.opened) {
            c.model.Preview.Fill(kPreviewBackground);
            c.view.ShowModel();
        }
        if (file.ok()) {
            ReplaceCollection(c.module, std::move(file.records));
            MarkCollectionSaved(c.module);
            shown = 0;
        } else {
            c.view.ShowMessage(kNotValidAcsFile);
        }
    }
    c.view.RefreshList(shown);
}
