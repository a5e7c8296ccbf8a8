/*
 * Builds the collection window from a table of controls and connects their signals to short
 * handlers. The handlers leave changes of the collection to free functions working on the shared
 * module, and an answered row leads to RefreshList, which rebuilds the list and selects that row.
 * Selecting a row runs lstNames_Click, which fills the window's model from the entry, and
 * ShowModel then copies the model to the controls. Loading and saving go through a context that
 * carries this window as their view. Opened patterns, sheet requests and dropped files leave the
 * window as signals.
 */
#include "collection/frmACS.h"

#include "collection/CollectionListWidget.h"
#include "collection/CollectionOperations.h"
#include "collection/CollectionWindowLayout.h"
#include "dialogs/QtPlatform.h"
#include "widgets/QtControlByName.h"
#include "widgets/QtFileDrag.h"
#include "widgets/SurfaceWidget.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QStringList>

namespace {

QRect PixelRect(const TwipRect& place) {
    return {TwipsToPixels(place.left), TwipsToPixels(place.top), TwipsToPixels(place.width),
            TwipsToPixels(place.height)};
}

QString Text(std::string_view text) {
    // A string_view need not end in a zero, so its length is passed along.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

frmACS::frmACS(Module1& module, Platform& platform, CdlgEx& dialog)
    : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint), module_(module), platform_(platform),
      dialog_(dialog) {
    setWindowTitle(kCollectionCaption);
    setFixedSize(TwipsToPixels(kCollectionClientWidthTwips), TwipsToPixels(kCollectionClientHeightTwips));
    setAcceptDrops(true);
    // The controls must exist before ShowModel, which uses the pointers BuildControls sets.
    BuildControls();
    ShowModel();
}

void frmACS::BuildControls() {
    for (const CollectionControlEntry& entry : CollectionWindowControls()) {
        // Each kind needs a case below that creates its widget, because the pointer is used right
        // after the switch. The widgets get this window as parent, which deletes them with itself.
        QWidget* widget = nullptr;
        switch (entry.kind) {
        case CollectionControlKind::List: {
            auto* list = new CollectionListWidget(this);
            // Every row is one line of the same font: lets a full collection of 32768 lay out at once.
            list->setUniformItemSizes(true);
            widget = list;
            break;
        }
        case CollectionControlKind::RightAlignedLabel: {
            auto* label = new QLabel(Text(entry.caption), this);
            label->setAlignment(Qt::AlignRight | Qt::AlignTop);
            widget = label;
            break;
        }
        case CollectionControlKind::TextBox:
            widget = new QLineEdit(this);
            break;
        case CollectionControlKind::Button:
            widget = new QPushButton(Text(entry.caption), this);
            break;
        case CollectionControlKind::Surface:
            widget = new SurfaceWidget(model_.Preview, this);
            break;
        }
        widget->setGeometry(PixelRect(entry.place));
        widget->setObjectName(Text(entry.name));
    }
    // These lookups go by the object names set in the loop above, so a name changed in the control
    // table must be changed here too.
    lstNames_ = ControlByName<QListWidget>(*this, "lstNames");
    txtName_ = ControlByName<QLineEdit>(*this, "txtName");
    picACS_ = ControlByName<SurfaceWidget>(*this, "picACS");
    cmdChangeName_ = ControlByName<QPushButton>(*this, "cmdChangeName");
    cmdDesignView_ = ControlByName<QPushButton>(*this, "cmdDesignView");
    cmdMoveUp_ = ControlByName<QPushButton>(*this, "cmdMoveUp");
    cmdMoveDown_ = ControlByName<QPushButton>(*this, "cmdMoveDown");
    cmdLoad_ = ControlByName<QPushButton>(*this, "cmdLoad");
    cmdSave_ = ControlByName<QPushButton>(*this, "cmdSave");
    cmdRemove_ = ControlByName<QPushButton>(*this, "cmdRemove");
    // Sends the name box's events through eventFilter first, where file drags are picked out.
    txtName_->installEventFilter(this);

    connect(lstNames_, &QListWidget::itemSelectionChanged, this, &frmACS::lstNames_Click);
    // A click on the row already selected changes no selection, so itemSelectionChanged alone
    // would miss it. With both connected, such a click shows the entry again.
    connect(lstNames_, &QListWidget::itemClicked, this, &frmACS::lstNames_Click);
    connect(lstNames_, &QListWidget::itemDoubleClicked, this, &frmACS::OpenInDesignView);
    connect(picACS_, &SurfaceWidget::doubleClicked, this, &frmACS::OpenInDesignView);
    // textChanged also fires for setText, so the model follows both typing and changes by program.
    // It only stores the text and does not call ShowModel, so the two cannot call each other in a
    // loop.
    connect(txtName_, &QLineEdit::textChanged, this,
            [this](const QString& text) { model_.NameText = text.toStdString(); });
    connect(cmdChangeName_, &QPushButton::clicked, this, &frmACS::cmdChangeName_Click);
    connect(cmdDesignView_, &QPushButton::clicked, this, &frmACS::OpenInDesignView);
    connect(cmdMoveUp_, &QPushButton::clicked, this, &frmACS::cmdMoveUp_Click);
    connect(cmdMoveDown_, &QPushButton::clicked, this, &frmACS::cmdMoveDown_Click);
    connect(cmdLoad_, &QPushButton::clicked, this, &frmACS::cmdLoad_Click);
    connect(cmdSave_, &QPushButton::clicked, this, &frmACS::cmdSave_Click);
    connect(cmdRemove_, &QPushButton::clicked, this, &frmACS::cmdRemove_Click);
    // The design sheet of the selected entry, from the list's context menu.
    auto* sheet = new QAction("Design &Sheet\u2026", lstNames_);
    sheet->setObjectName("mnuSheet");
    lstNames_->addAction(sheet);
    lstNames_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(sheet, &QAction::triggered, this, [this] {
        // The menu can be opened with no row selected; then nothing is emitted.
        if (const int s = SelectedRow(); s >= 0) {
            emit sheetWanted(s);
        }
    });
}

QWidget* frmACS::Control(const std::string& name) const {
    // Gives null when no child has that name.
    return findChild<QWidget*>(QString::fromStdString(name));
}

int frmACS::SelectedRow() const {
    const QList<QListWidgetItem*> selected = lstNames_->selectedItems();
    // Asks for the selection, not the current row: clearSelection leaves the current row set, so
    // currentRow could name an entry that is no longer selected.
    return selected.isEmpty() ? -1 : lstNames_->row(selected.first());
}

void frmACS::RefreshList(int selected) {
    const std::vector<std::string> names = CollectionListNames(module_);
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(names.size()));
    for (const std::string& name : names) {
        rows << QString::fromStdString(name);
    }
    // One insertion for the whole list: adding rows one by one stalls on a full collection.
    lstNames_->clear();
    lstNames_->addItems(rows);
    // A row past the end selects nothing: with 3 names, row 2 is selected but row 3 becomes -1.
    // Since the list was just cleared, selecting the same row number as before still counts as a
    // change and shows the entry anew.
    SelectRow(selected < lstNames_->count() ? selected : -1);
}

bool frmACS::eventFilter(QObject* watched, QEvent* event) {
    // A file dropped on the name box is a file for the window, not text for the box.
    if (PassFileDragToWindow(event, [this](QDropEvent* drop) { dropEvent(drop); })) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmACS::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers a drop only after the drag was accepted on entry, so a drag without a local file
    // ends here.
    if (!FirstLocalFile(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void frmACS::dropEvent(QDropEvent* event) {
    const QString file = FirstLocalFile(event->mimeData());
    if (!file.isEmpty()) {
        event->acceptProposedAction();
        // The window does not load the file itself; whoever is connected to the signal decides
        // what to do with it.
        emit fileDropped(file);
    }
}

void frmACS::ShowModel() {
    const QString name = QString::fromStdString(model_.NameText);
    // setText moves the cursor to the end and clears the undo history, so it is skipped when the
    // box already holds the text.
    if (txtName_->text() != name) {
        txtName_->setText(name);
    }
    cmdLoad_->setEnabled(model_.LoadEnabled);
    cmdSave_->setEnabled(model_.SaveEnabled);
    picACS_->repaint();
}

void frmACS::ShowMessage(const std::string& text) {
    platform_.ShowMessage(QString::fromStdString(text));
}

void frmACS::SelectRow(int row) {
    if (row < 0) {
        lstNames_->clearSelection();
        return;
    }
    // ClearAndSelect replaces the old selection and triggers itemSelectionChanged, through which
    // lstNames_Click updates the name box and the preview.
    lstNames_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

void frmACS::lstNames_Click() {
    const int s = SelectedRow();
    // With no selection the model stays as it was, so the last entry's name and preview remain on
    // view.
    if (s < 0) {
        return;
    }
    ShowSelectedEntry(module_, model_, s);
    ShowModel();
}

void frmACS::cmdChangeName_Click() {
    // The new name comes from the model, which the name box keeps current. No answered row means
    // no rebuild, and the selection stays.
    if (const std::optional<int> row = ChangeEntryName(module_, SelectedRow(), model_.NameText)) {
        RefreshList(*row);
    }
}

void frmACS::cmdMoveUp_Click() {
    if (const std::optional<int> row = MoveEntryUp(module_, SelectedRow())) {
        RefreshList(*row);
        // The click may have moved the focus to the button; giving it back lets the arrow keys
        // work in the list again.
        lstNames_->setFocus();
    }
}

void frmACS::cmdMoveDown_Click() {
    if (const std::optional<int> row = MoveEntryDown(module_, SelectedRow())) {
        RefreshList(*row);
        lstNames_->setFocus();
    }
}

void frmACS::cmdRemove_Click() {
    // The answered row is the one to select after the removal; RefreshList copes with a row beyond
    // the shortened list.
    if (const std::optional<int> row = RemoveEntry(module_, SelectedRow())) {
        RefreshList(*row);
    }
}

void frmACS::OpenInDesignView() {
    const int s = SelectedRow();
    if (s < 0) {
        return;
    }
    // The pattern is loaded before the signal, so that receivers find it in place. The cast holds
    // for a full collection of 32768, whose last index is 32767.
    LoadPatternFromCollection(module_, static_cast<std::int16_t>(s));
    emit patternOpened();
}

CollectionFileContext frmACS::FileContext(FileDialogHost& host) {
    // CollectionView is a private base, so only code inside the class can hand out *this as the
    // view.
    return {module_, model_, dialog_, host, *this};
}

void frmACS::cmdLoad_Click() {
    LoadAcs(FileContext(platform_));
}

void frmACS::LoadFrom(FileDialogHost& host) {
    // Takes the same path as the Load button, with only the dialog's answer coming from another
    // host.
    LoadAcs(FileContext(host));
}

void frmACS::cmdSave_Click() {
    SaveAcs(FileContext(platform_));
}
