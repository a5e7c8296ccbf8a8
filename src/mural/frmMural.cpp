/*
 * Runs the window that makes a mural from a picture and passes its tiles on. A change of tile
 * counts or palette goes into model_ and then through Convert, which replaces the mural or the
 * reason there is none and ends in ShowModel, where the preview, notes, ranking and buttons are
 * refreshed from the model. The double click and the two buttons work on the mural of the last
 * conversion and do nothing without one. Opening or adding tiles changes module_ first and then
 * emits a signal, so that a receiver finds the new state there.
 */
#include "mural/frmMural.h"

#include "collection/MuralCollection.h"
#include "convert/QtGuiPictureDecoder.h"
#include "dialogs/QtPlatform.h"
#include "mural/MuralPreviewWidget.h"
#include "mural/QtGuiMuralSheet.h"
#include "sheet/QtGuiSheetPainter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

constexpr int kPictureSide = 220;
constexpr int kPreviewSide = 560;

} // namespace

frmMural::frmMural(Module1& module, Platform& platform, QImage picture, const PictureOptions& options,
                   bool stretch, ColorSet set, const std::string& name)
    : module_(module), platform_(platform), picture_(std::move(picture)), options_(options),
      stretch_(stretch), set_(set),
      sheet_(InitialSheetDialog(QLocale::system().name().toStdString(), QDir::currentPath().toStdString())) {
    // The order matters: BuildControls fills the name box from the model, and Convert ends by
    // writing to the controls BuildControls made.
    model_.name = name;
    setWindowTitle("Mural");
    BuildControls();
    Convert();
}

// Enters the widget in controls_ under its object name and hands it back with its own type, so the
// call can wrap the creation. The map owns nothing: the widgets are children of this window, which
// deletes them.
template <typename Widget> Widget* frmMural::Name(Widget* widget, const std::string& name) {
    widget->setObjectName(QString::fromStdString(name));
    controls_[name] = widget;
    return widget;
}

QWidget* frmMural::Control(const std::string& name) const {
    const auto found = controls_.find(name);
    return found == controls_.end() ? nullptr : found->second;
}

void frmMural::BuildControls() {
    auto* columns = new QHBoxLayout(this);
    auto* side = new QVBoxLayout();
    columns->addLayout(side);

    auto* thumbnail = Name(new QLabel(this), "lblPicture");
    // A 4:3 frame, 220 x 165 pixels; a picture of another shape is scaled to fit inside it and
    // centred.
    thumbnail->setFixedSize(kPictureSide, kPictureSide * 3 / 4);
    thumbnail->setAlignment(Qt::AlignCenter);
    thumbnail->setPixmap(QPixmap::fromImage(
        picture_.scaled(thumbnail->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    side->addWidget(thumbnail);

    auto* form = new QFormLayout();
    side->addLayout(form);
    auto* tiles = new QHBoxLayout();
    auto spin = [this, tiles](const char* name, int value) {
        auto* box = Name(new QSpinBox(this), name);
        box->setRange(1, kMostMuralTiles);
        box->setValue(value);
        tiles->addWidget(box);
        return box;
    };
    auto* spnColumns = spin("spnColumns", model_.size.columns);
    tiles->addWidget(new QLabel("\u00D7", this));
    auto* spnRows = spin("spnRows", model_.size.rows);
    tiles->addStretch();
    auto* tilesLabel = new QLabel("&Tiles (across \u00D7 down):", this);
    tilesLabel->setBuddy(spnColumns);
    form->addRow(tilesLabel, tiles);
    // Connected only after the starting value is set. Otherwise setting it would run Convert, and
    // so ShowModel, while preview_, note_ and the other controls are still null.
    connect(spnColumns, &QSpinBox::valueChanged, this, [this](int value) {
        model_.size.columns = value;
        Convert();
    });
    connect(spnRows, &QSpinBox::valueChanged, this, [this](int value) {
        model_.size.rows = value;
        Convert();
    });

    auto* cmbPalette = Name(new QComboBox(this), "cmbPalette");
    for (const std::string& choice : MuralPaletteChoices()) {
        cmbPalette->addItem(QString::fromStdString(choice));
    }
    // Set before the connection below for the same reason as the spin boxes: choosing the first
    // row must not start a conversion.
    cmbPalette->setCurrentIndex(MuralPaletteChoiceIndex(model_.palette));
    auto* paletteLabel = new QLabel("&Palette:", this);
    paletteLabel->setBuddy(cmbPalette);
    form->addRow(paletteLabel, cmbPalette);
    connect(cmbPalette, &QComboBox::currentIndexChanged, this, [this](int index) {
        model_.palette = MuralPaletteOfChoice(index);
        Convert();
    });

    auto* txtName = Name(new QLineEdit(QString::fromStdString(model_.name), this), "txtName");
    auto* nameLabel = new QLabel("&Name:", this);
    nameLabel->setBuddy(txtName);
    form->addRow(nameLabel, txtName);
    // The name plays no part in the conversion, so only the model changes; it is read when a tile
    // is described, added or saved.
    connect(txtName, &QLineEdit::textChanged, this,
            [this](const QString& text) { model_.name = text.toStdString(); });

    auto* chkNumbers = Name(new QCheckBox("Show tile n&umbers", this), "chkNumbers");
    chkNumbers->setChecked(model_.showNumbers);
    side->addWidget(chkNumbers);
    // Numbers are only drawn over the preview, so the mural at hand is shown again without
    // converting the picture a second time.
    connect(chkNumbers, &QCheckBox::toggled, this, [this](bool on) {
        model_.showNumbers = on;
        ShowModel();
    });

    best_ = Name(new QLabel(this), "lblBest");
    best_->setWordWrap(true);
    side->addWidget(best_);
    ranking_ = Name(new QListWidget(this), "lstRanking");
    ranking_->setFixedWidth(kPictureSide);
    side->addWidget(ranking_, 1);

    auto* cmdAddAll = Name(new QPushButton("&Add All to Collection", this), "cmdAddAll");
    connect(cmdAddAll, &QPushButton::clicked, this, &frmMural::cmdAddAll_Click);
    side->addWidget(cmdAddAll);
    auto* cmdSheets = Name(new QPushButton("Design &Sheets for All\u2026", this), "cmdSheets");
    connect(cmdSheets, &QPushButton::clicked, this, &frmMural::cmdSheets_Click);
    side->addWidget(cmdSheets);

    auto* right = new QVBoxLayout();
    columns->addLayout(right, 1);
    preview_ = Name(new MuralPreviewWidget(this), "picMural");
    preview_->setMinimumSize(kPreviewSide, kPreviewSide);
    right->addWidget(preview_, 1);
    connect(preview_, &MuralPreviewWidget::tileDoubleClicked, this, &frmMural::picMural_DblClick);
    // status_ is created a few lines further down; the lambda reads the member when a tile is
    // hovered, not when it is connected.
    connect(preview_, &MuralPreviewWidget::tileHovered, this,
            [this](int tile) { status_->setText(QString::fromStdString(MuralTileText(model_, tile))); });
    note_ = Name(new QLabel(this), "lblNote");
    note_->setWordWrap(true);
    right->addWidget(note_);
    status_ = Name(new QLabel("Double-click a tile to open it in the Design View.", this), "lblStatus");
    right->addWidget(status_);
}

// Leaves the model with either a new mural and no problem text, or no mural and the reason, and
// shows whichever it is.
void frmMural::Convert() {
    const ConverterSettings settings = ConverterSettingsOf(ConversionMethod::Closest, options_);
    try {
        const CellBox box = SampleMural(ViewOf(picture_), stretch_, options_, model_.size);
        MersenneRandom unused(1); // the closest-colour conversion draws no number
        // Takes the colours and the table of usable ones as they stand in module_ now; excluding a
        // colour later alters the tiles only at the next Convert.
        model_.mural =
            ConvertMural(box, model_.size, {module_, module_.ColorValid}, settings, model_.palette, unused);
        model_.problem.clear();
    } catch (const std::invalid_argument& why) {
        // The former mural is dropped too, so that the buttons cannot act on tiles that no longer
        // match the choices. Exceptions of other types are not caught here.
        model_.mural.reset();
        model_.problem = why.what();
    }
    ShowModel();
}

void frmMural::ShowModel() {
    const Mural* mural = model_.mural ? &*model_.mural : nullptr;
    preview_->Show(mural, module_, model_.showNumbers);
    std::string note = MuralNotes(model_);
    if (!model_.problem.empty()) {
        // The reason for a missing mural goes above the notes, which depend on the choices alone
        // and so can appear without a mural.
        note = model_.problem + (note.empty() ? "" : "\n" + note);
    }
    note_->setText(QString::fromStdString(note));
    best_->setText(mural ? QString::fromStdString(mural->bestText) : QString());
    ranking_->clear();
    if (mural) {
        for (const std::string& line : MuralRankingLines(*mural)) {
            ranking_->addItem(QString::fromStdString(line));
        }
    }
    // These names must match the ones BuildControls registers, since Control returns null for a
    // name it does not know.
    Control("cmdAddAll")->setEnabled(mural != nullptr);
    Control("cmdSheets")->setEnabled(mural != nullptr);
}

void frmMural::picMural_DblClick(int tile) {
    if (!model_.mural) {
        return;
    }
    OpenMuralTile(module_, *model_.mural, tile);
    emit patternOpened();
}

void frmMural::cmdAddAll_Click() {
    if (!model_.mural) {
        return;
    }
    // A returned text means the tiles were not added as asked: it is shown, and collectionChanged
    // is not emitted.
    if (const std::optional<std::string> problem =
            AddMuralToCollection(module_, *model_.mural, model_.name)) {
        platform_.ShowMessage(QString::fromStdString(*problem));
        return;
    }
    status_->setText(QString::fromStdString("Added " + std::to_string(model_.mural->tiles.size()) +
                                            " tiles to the collection."));
    emit collectionChanged();
}

void frmMural::cmdSheets_Click() {
    if (!model_.mural) {
        return;
    }
    const std::string chosen =
        platform_.RunSaveDialog(SheetFileRequest(sheet_, SheetFileKind::Pdf, model_.name));
    // An empty path means that no file was chosen, so the window stays as it was.
    if (chosen.empty()) {
        return;
    }
    const std::string path = PathWithExtension(chosen, SheetFileKind::Pdf);
    const MuralSheetLayout layout = LayOutMuralSheet(*model_.mural, module_, set_, model_.name, sheet_.sheet);
    // SaveBytes gives back a text only on failure; the path is then not noted in sheet_ and the
    // status line keeps its words.
    if (const std::optional<std::string> failure = SaveBytes(MuralSheetPdf(layout), path)) {
        platform_.ShowMessage(QString::fromStdString("Could not write " + path + ": " + *failure));
        return;
    }
    // Must come before the status line is set, which takes its text from sheet_.
    NoteSaved(sheet_, path);
    status_->setText(QString::fromStdString(sheet_.status));
}
