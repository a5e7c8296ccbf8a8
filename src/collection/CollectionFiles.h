#pragma once
// "&Save ACS" and "&Load ACS": the shared file dialog, the file, and the window's state while they
// run. The window passes itself in as the view they update.

#include "collection/AcsFile.h"
#include "collection/CollectionWindowModel.h"
#include "dialogs/CdlgEx.h"
#include "state/Module1.h"

#include <string>

inline constexpr const char* kAcsFilter = "Animal Crossing Simple file (*.acs)|*.acs|All files|*.*";

// What the two operations need of the collection window.
class CollectionView {
public:
    virtual ~CollectionView() = default;
    // Copies the model onto the window at once (before a dialog opens, after it closes).
    virtual void ShowModel() = 0;
    // RefreshCollectionList: the list rebuilt from the collection, then row `selected` selected and
    // shown as a click would show it; nothing is selected when that row is not in the list.
    virtual void RefreshList(int selected) = 0;
    // The selected row, -1 when none is.
    virtual int SelectedRow() const = 0;
    // A message box, OK only.
    virtual void ShowMessage(const std::string& text) = 0;
};

struct CollectionFileContext {
    Module1& module;
    CollectionWindowModel& model;
    CdlgEx& dialog;
    FileDialogHost& host;
    CollectionView& view;
};

// Load is disabled while the save dialog is open and the file is written; a failed write shows a
// message naming the file and the reason, and leaves the old file as it was.
void SaveAcs(const CollectionFileContext& context);

// Save is disabled while the open dialog is open and the file is read. The whole file is read and
// validated before the collection is replaced; an invalid one shows "Not a valid ACS file." and
// keeps the collection. The list is rebuilt on every path, a cancel included: a loaded collection
// with its first entry selected, a kept one with the entry that was selected before.
void LoadAcs(const CollectionFileContext& context);
