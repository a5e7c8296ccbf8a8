#pragma once
// The collection window: the named patterns of the collection, their preview and the ACS file.

#include "collection/CollectionFiles.h"
#include "collection/CollectionWindowModel.h"

#include <QWidget>
#include <map>
#include <string>

struct AppWindows;
class QLineEdit;
class QListWidget;

class frmACS : public QWidget, private CollectionView {
    Q_OBJECT
public:
    explicit frmACS(AppWindows& app);

    // "Show &ACS Form": shows the window, then rebuilds its list.
    static void ShowCollection(AppWindows& app);
    // Rebuilds the name list after any change of the collection; without the window, nothing to do.
    static void RefreshCollectionList(AppWindows& app);
    // A double click on the Design View's small preview: adds the current pattern.
    static void AddCurrentPattern(AppWindows& app);

    const CollectionWindowModel& Model() const { return model_; }
    // Every control by its name (see CollectionWindowLayout).
    QWidget* Control(const std::string& name) const;
    // The selected row of lstNames, which is the entry's index; -1 when nothing is selected.
    int SelectedRow() const;

    // The handlers, one per control event.
    void lstNames_Click();
    void cmdChangeName_Click();
    void cmdMoveUp_Click();
    void cmdMoveDown_Click();
    void cmdRemove_Click();
    // "Design &View", and a double click on the list or on the preview.
    void OpenInDesignView();
    void cmdLoad_Click();
    void cmdSave_Click();
    // "&Load ACS" with the file `host` answers the open dialog with (a file dropped on the main window).
    void LoadFrom(FileDialogHost& host);

private:
    void BuildControls();
    void ShowModel() override;
    void RefreshList() override;
    void ShowMessage(const std::string& text) override;
    // Selects a row by program, which shows it as a click would; -1 selects nothing.
    void SelectRow(int row);
    // The load's and save's context, their dialog answered through `host`.
    CollectionFileContext FileContext(FileDialogHost& host);

    AppWindows& app_;
    CollectionWindowModel model_;
    std::map<std::string, QWidget*> controls_;
    QListWidget* lstNames_ = nullptr;
    QLineEdit* txtName_ = nullptr;
};
