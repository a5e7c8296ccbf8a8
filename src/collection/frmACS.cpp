#include "collection/frmACS.h"

#include "app/QtAppWindows.h"
#include "collection/CollectionListWidget.h"
#include "collection/CollectionOperations.h"
#include "collection/CollectionWindowLayout.h"
#include "design/frmTemplate.h"
#include "sheet/frmSheet.h"
#include "widgets/SurfaceWidget.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>

namespace {

QRect PixelRect(const TwipRect& place) {
    return {TwipsToPixels(place.left), TwipsToPixels(place.top), TwipsToPixels(place.width),
            TwipsToPixels(place.height)};
}

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

frmACS::frmACS(AppWindows& app) : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint), app_(app) {
    setWindowTitle(kCollectionCaption);
    setFixedSize(TwipsToPixels(kCollectionClientWidthTwips), TwipsToPixels(kCollectionClientHeightTwips));
    BuildControls();
    ShowModel();
}

void frmACS::BuildControls() {
    for (const CollectionControlEntry& entry : CollectionWindowControls()) {
        QWidget* widget = nullptr;
        switch (entry.kind) {
        case CollectionControlKind::List:
            lstNames_ = new CollectionListWidget(this);
            // Every row is one line of the same font: lets a full collection of 32768 lay out at once.
            lstNames_->setUniformItemSizes(true);
            widget = lstNames_;
            break;
        case CollectionControlKind::RightAlignedLabel: {
            auto* label = new QLabel(Text(entry.caption), this);
            label->setAlignment(Qt::AlignRight | Qt::AlignTop);
            widget = label;
            break;
        }
        case CollectionControlKind::TextBox:
            txtName_ = new QLineEdit(this);
            widget = txtName_;
            break;
        case CollectionControlKind::Button:
            widget = new QPushButton(Text(entry.caption), this);
            break;
        case CollectionControlKind::Surface: {
            auto* surface = new SurfaceWidget(model_.Preview, this);
            connect(surface, &SurfaceWidget::doubleClicked, this, &frmACS::OpenInDesignView);
            widget = surface;
            break;
        }
        }
        widget->setGeometry(PixelRect(entry.place));
        widget->setObjectName(Text(entry.name));
        controls_[std::string(entry.name)] = widget;
    }

    connect(lstNames_, &QListWidget::itemSelectionChanged, this, &frmACS::lstNames_Click);
    connect(lstNames_, &QListWidget::itemClicked, this, &frmACS::lstNames_Click);
    connect(lstNames_, &QListWidget::itemDoubleClicked, this, &frmACS::OpenInDesignView);
    connect(txtName_, &QLineEdit::textChanged, this,
            [this](const QString& text) { model_.NameText = text.toStdString(); });
    auto button = [this](const char* name) { return static_cast<QPushButton*>(Control(name)); };
    connect(button("cmdChangeName"), &QPushButton::clicked, this, &frmACS::cmdChangeName_Click);
    connect(button("cmdDesignView"), &QPushButton::clicked, this, &frmACS::OpenInDesignView);
    connect(button("cmdMoveUp"), &QPushButton::clicked, this, &frmACS::cmdMoveUp_Click);
    connect(button("cmdMoveDown"), &QPushButton::clicked, this, &frmACS::cmdMoveDown_Click);
    connect(button("cmdLoad"), &QPushButton::clicked, this, &frmACS::cmdLoad_Click);
    connect(button("cmdSave"), &QPushButton::clicked, this, &frmACS::cmdSave_Click);
    connect(button("cmdRemove"), &QPushButton::clicked, this, &frmACS::cmdRemove_Click);
    // The design sheet of the selected entry, from the list's context menu.
    auto* sheet = new QAction("Design &Sheet\u2026", lstNames_);
    sheet->setObjectName("mnuSheet");
    lstNames_->addAction(sheet);
    lstNames_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(sheet, &QAction::triggered, this, [this] {
        if (const int s = SelectedRow(); s >= 0) {
            frmSheet::Open(app_, this, frmSheet::CollectionEntry(app_, s));
        }
    });
}

QWidget* frmACS::Control(const std::string& name) const {
    const auto found = controls_.find(name);
    return found == controls_.end() ? nullptr : found->second;
}

int frmACS::SelectedRow() const {
    const QList<QListWidgetItem*> selected = lstNames_->selectedItems();
    return selected.isEmpty() ? -1 : lstNames_->row(selected.first());
}

void frmACS::ShowCollection(AppWindows& app) {
    frmACS& window = EnsureWindow(app.collection, app);
    BringToFront(window);
    RefreshCollectionList(app);
}

void frmACS::RefreshCollectionList(AppWindows& app) {
    if (app.collection) {
        app.collection->RefreshList();
    }
}

void frmACS::AddCurrentPattern(AppWindows& app) {
    if (!AddCurrentPatternToCollection(app.module)) {
        app.platform.ShowMessage(kCollectionFull);
        return;
    }
    RefreshCollectionList(app);
}

void frmACS::RefreshList() {
    const std::vector<std::string> names = CollectionListNames(app_.module);
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(names.size()));
    for (const std::string& name : names) {
        rows << QString::fromStdString(name);
    }
    // One insertion for the whole list: adding rows one by one stalls on a full collection.
    lstNames_->clear();
    lstNames_->addItems(rows);
}

void frmACS::ShowModel() {
    const QString name = QString::fromStdString(model_.NameText);
    if (txtName_->text() != name) {
        txtName_->setText(name);
    }
    Control("cmdLoad")->setEnabled(model_.LoadEnabled);
    Control("cmdSave")->setEnabled(model_.SaveEnabled);
    Control("picACS")->repaint();
}

void frmACS::ShowMessage(const std::string& text) {
    app_.platform.ShowMessage(QString::fromStdString(text));
}

void frmACS::SelectRow(int row) {
    if (row < 0) {
        lstNames_->clearSelection();
        return;
    }
    lstNames_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

void frmACS::lstNames_Click() {
    const int s = SelectedRow();
    if (s < 0) {
        return;
    }
    ShowSelectedEntry(app_.module, model_, s);
    ShowModel();
}

void frmACS::cmdChangeName_Click() {
    if (const std::optional<int> row = ChangeEntryName(app_.module, SelectedRow(), model_.NameText)) {
        RefreshList();
        SelectRow(*row);
    }
}

void frmACS::cmdMoveUp_Click() {
    if (const std::optional<int> row = MoveEntryUp(app_.module, SelectedRow())) {
        RefreshList();
        lstNames_->setFocus();
        SelectRow(*row);
    }
}

void frmACS::cmdMoveDown_Click() {
    if (const std::optional<int> row = MoveEntryDown(app_.module, SelectedRow())) {
        RefreshList();
        lstNames_->setFocus();
        SelectRow(*row);
    }
}

void frmACS::cmdRemove_Click() {
    if (const std::optional<int> row = RemoveEntry(app_.module, SelectedRow())) {
        RefreshList();
        SelectRow(*row);
    }
}

void frmACS::OpenInDesignView() {
    const int s = SelectedRow();
    if (s < 0) {
        return;
    }
    LoadPatternFromCollection(app_.module, static_cast<std::int16_t>(s));
    frmTemplate::RefreshDesignView(app_);
}

CollectionFileContext frmACS::FileContext(FileDialogHost& host) {
    return {app_.module, model_, app_.dialog, host, *this};
}

void frmACS::cmdLoad_Click() {
    LoadAcs(FileContext(app_.platform));
}

void frmACS::LoadFrom(FileDialogHost& host) {
    LoadAcs(FileContext(host));
}

void frmACS::cmdSave_Click() {
    SaveAcs(FileContext(app_.platform));
}
