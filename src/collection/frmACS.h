#pragma once
// The collection window: the named patterns of the collection, their preview and the ACS file.

#include "collection/CollectionFiles.h"
#include "collection/CollectionWindowModel.h"

#include <QWidget>
#include <string>

class Platform;
class QLineEdit;
class QListWidget;
class QPushButton;
class SurfaceWidget;

class frmACS : public QWidget, private CollectionView {
    Q_OBJECT
public:
    // `dialog` is the program's one file dialog object, shared with the picture intake.
    frmACS(Module1& module, Platform& platform, CdlgEx& dialog);

    // The name list rebuilt from the collection after any change of it, with row `selected` selected
    // and shown, so that the name box and the preview always show the entry the buttons act on.
    void RefreshList(int selected) override;

    const CollectionWindowModel& Model() const { return model_; }
    // Every control by its name (see CollectionWindowLayout).
    QWidget* Control(const std::string& name) const;
    // The selected row of lstNames, which is the entry's index; -1 when nothing is selected.
    int SelectedRow() const override;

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

signals:
    // An entry was put into PatternGrid: it is to be shown in the Design View with a new history.
    void patternOpened();
    // The context menu's "Design &Sheet…" on entry `index`.
    void sheetWanted(int index);
    // A file was dropped on the window: it is taken as a drop on the main window is.
    void fileDropped(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildControls();
    void ShowModel() override;
    void ShowMessage(const std::string& text) override;
    // Selects a row by program, which shows it as a click would; -1 selects nothing.
    void SelectRow(int row);
    // The load's and save's context, their dialog answered through `host`.
    CollectionFileContext FileContext(FileDialogHost& host);

    Module1& module_;
    Platform& platform_;
    CdlgEx& dialog_;
    CollectionWindowModel model_;
    QListWidget* lstNames_ = nullptr;
    QLineEdit* txtName_ = nullptr;
    SurfaceWidget* picACS_ = nullptr;
    QPushButton* cmdChangeName_ = nullptr;
    QPushButton* cmdDesignView_ = nullptr;
    QPushButton* cmdMoveUp_ = nullptr;
    QPushButton* cmdMoveDown_ = nullptr;
    QPushButton* cmdLoad_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    QPushButton* cmdRemove_ = nullptr;
};
