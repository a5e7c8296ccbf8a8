/*
 * Keeps the user's choices in model_, which the controls write to, and redraws from it. ShowModel
 * fetches the pattern through source_, lays it out into shown_ and has ShowPreview draw that; a
 * resize draws shown_ again without fetching. The save, print and export handlers fetch the
 * pattern anew instead of using shown_, then ask for a file or printer, and change the status only
 * after the work succeeded.
 */
#include "sheet/frmSheet.h"

#include "dialogs/QtPlatform.h"
#include "sheet/QtGuiSheetPainter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The preview's least size: a page that small still shows the grid's numbers as figures.
constexpr QSize kLeastPreview(320, 452);
// The share of the screen's height a new window's preview takes, and at most how tall it starts.
constexpr double kPreviewShareOfScreen = 0.8;
constexpr int kLargestFirstPreview = 900;

} // namespace

// BuildControls has to run first: SizeForScreen measures the layout it makes, and ShowModel writes
// through grid_, status_ and preview_, which are null until then.
frmSheet::frmSheet(Platform& platform, SourceFunction source, QWidget* owner)
    : QWidget(owner, Qt::Window), platform_(platform), source_(std::move(source)),
      model_(InitialSheetDialog(QLocale::system().name().toStdString(), QDir::currentPath().toStdString())) {
    BuildControls();
    SizeForScreen();
    ShowModel();
}

// Looks at direct children only, so a sheet belonging to a window nested under the owner is not
// taken for the owner's own. The owner must not be null.
frmSheet* frmSheet::Of(QWidget* owner) {
    return owner->findChild<frmSheet*>(QString(), Qt::FindDirectChildrenOnly);
}

// Visibility is tested first, so a hidden window does not even fetch the pattern. An unchanged
// pattern costs one comparison and no redraw.
void frmSheet::FollowShownPattern() {
    // A hidden window is brought up to date as it is shown (For).
    if (isVisible() && (!model_.shown || *model_.shown != source_())) {
        ShowModel();
    }
}

// An existing window keeps its model, and so the user's choices, and only changes its source. The
// platform argument counts only when a window is made.
frmSheet& frmSheet::For(Platform& platform, QWidget* owner, SourceFunction source) {
    frmSheet* sheet = Of(owner);
    if (!sheet) {
        sheet = new frmSheet(platform, std::move(source), owner); // shows the new source already
        // Closing destroys the window, so a reference returned here must not be kept past that; a
        // later call then builds a new one with the initial choices.
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        return *sheet;
    }
    sheet->source_ = std::move(source);
    sheet->ShowModel();
    return *sheet;
}

// controls_ only points at the widgets, which their Qt parents own. A name used twice would leave
// Control() with the later widget.
template <typename Widget> Widget* frmSheet::Name(Widget* widget, const std::string& name) {
    widget->setObjectName(QString::fromStdString(name));
    controls_[name] = widget;
    return widget;
}

// An unknown name gives null and, unlike operator[], adds no entry to the map.
QWidget* frmSheet::Control(const std::string& name) const {
    const auto found = controls_.find(name);
    return found == controls_.end() ? nullptr : found->second;
}

// Each control gets its first value before its signal is connected; otherwise setting it would
// already run a handler, and ShowModel would write to a status_ not yet made.
void frmSheet::BuildControls() {
    auto* columns = new QHBoxLayout(this);
    preview_ = Name(new QLabel(this), "lblPreview");
    preview_->setAlignment(Qt::AlignCenter);
    // The window's size sets the preview's, never the picture it shows.
    preview_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    preview_->setMinimumSize(kLeastPreview);
    preview_->installEventFilter(this);
    columns->addWidget(preview_, 1);
    auto* side = new QVBoxLayout();
    // This column is item 1 of the row, the index at which SizeForScreen looks for it.
    columns->addLayout(side);

    // Two option buttons in a frame, bound to a choice of the model.
    auto choice = [this, side](const char* caption, const char* firstName, const char* firstCaption,
                               const char* secondName, const char* secondCaption, bool firstChosen,
                               std::function<void(bool)> choose) {
        auto* frame = new QGroupBox(caption, this);
        auto* layout = new QVBoxLayout(frame);
        auto* first = Name(new QRadioButton(firstCaption, frame), firstName);
        auto* second = Name(new QRadioButton(secondCaption, frame), secondName);
        layout->addWidget(first);
        layout->addWidget(second);
        (firstChosen ? first : second)->setChecked(true);
        // Buttons in one frame exclude each other, so picking the second switches the first off,
        // and this one signal reports both directions. The function is captured by copy because
        // the parameter is gone when the signal comes.
        connect(first, &QRadioButton::toggled, this, [this, choose](bool on) {
            choose(on);
            ShowModel();
        });
        side->addWidget(frame);
    };
    choice("Cells", "optPrinter", "&Printer friendly", "optColour", "In c&olour",
           model_.sheet.style == SheetStyle::Printer,
           [this](bool printer) { model_.sheet.style = printer ? SheetStyle::Printer : SheetStyle::Colour; });
    choice("Unused colours", "optFaint", "Listed &faintly", "optOmit", "&Left out",
           model_.sheet.unused == UnusedColors::Faint,
           [this](bool faint) { model_.sheet.unused = faint ? UnusedColors::Faint : UnusedColors::Omit; });
    choice("Paper", "optA4", "A&4", "optLetter", "Le&tter", model_.sheet.paper == SheetPaper::A4,
           [this](bool a4) { model_.sheet.paper = a4 ? SheetPaper::A4 : SheetPaper::Letter; });

    auto* dpiRow = new QHBoxLayout();
    auto* dpiLabel = new QLabel("PNG &resolution:", this);
    auto* txtDpi = Name(new QSpinBox(this), "txtDpi");
    // The range goes before the value: a new spin box stops at 99 and would cut a larger
    // resolution down to that.
    txtDpi->setRange(kMinSheetDpi, kMaxSheetDpi);
    txtDpi->setSuffix(" dpi");
    txtDpi->setValue(model_.dpi);
    dpiLabel->setBuddy(txtDpi);
    // No redraw is needed, as the preview is sized by its label and not by this resolution.
    connect(txtDpi, &QSpinBox::valueChanged, this, [this](int dpi) { model_.dpi = dpi; });
    dpiRow->addWidget(dpiLabel);
    dpiRow->addWidget(txtDpi);
    side->addLayout(dpiRow);

    auto button = [this](const char* caption, const char* name, void (frmSheet::*handler)()) {
        auto* control = Name(new QPushButton(caption, this), name);
        connect(control, &QPushButton::clicked, this, handler);
        return control;
    };
    side->addWidget(button("Save P&DF\u2026", "cmdSavePdf", &frmSheet::cmdSavePdf_Click));
    side->addWidget(button("Save P&NG\u2026", "cmdSavePng", &frmSheet::cmdSavePng_Click));
    side->addWidget(button("Pr&int\u2026", "cmdPrint", &frmSheet::cmdPrint_Click));

    auto* picture = new QGroupBox("Picture", this);
    auto* pictureLayout = new QVBoxLayout(picture);
    auto* scaleRow = new QHBoxLayout();
    auto* scaleLabel = new QLabel("&Scale:", picture);
    auto* txtScale = Name(new QSpinBox(picture), "txtScale");
    txtScale->setRange(1, kMaxExportScale);
    txtScale->setSuffix(" \u00D7");
    txtScale->setValue(model_.picture.scale);
    scaleLabel->setBuddy(txtScale);
    scaleRow->addWidget(scaleLabel);
    scaleRow->addWidget(txtScale);
    pictureLayout->addLayout(scaleRow);
    grid_ = Name(new QCheckBox("&Grid lines", picture), "chkGrid");
    pictureLayout->addWidget(grid_);
    // Whether grid lines are possible is asked again at each new scale, since no ShowModel follows
    // here to do it. Disabling the box leaves its tick as it was.
    connect(txtScale, &QSpinBox::valueChanged, this, [this](int scale) {
        model_.picture.scale = scale;
        grid_->setEnabled(GridAvailable(model_));
    });
    connect(grid_, &QCheckBox::toggled, this, [this](bool on) { model_.picture.grid = on; });
    // The helper makes the button a child of the window; adding it to this layout moves it into
    // the frame.
    pictureLayout->addWidget(
        button("&Export Picture\u2026", "cmdExportPicture", &frmSheet::cmdExportPicture_Click));
    side->addWidget(picture);

    side->addStretch();
    status_ = Name(new QLabel(this), "lblStatus");
    status_->setWordWrap(true);
    side->addWidget(status_);
    // A plain QWidget, unlike a QDialog, does not close on Escape by itself.
    connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this, &QWidget::close);
}

void frmSheet::SizeForScreen() {
    const QScreen* shown = screen();
    // Without a screen the height counts as 900, which gives a preview of 720.
    const int screenHeight = shown ? shown->availableGeometry().height() : kLargestFirstPreview;
    // A screen height of 1000 gives 800; 1200 would give 960 and is held to 900; 500 would give
    // 400 and is raised to 452.
    const int height = std::clamp(static_cast<int>(screenHeight * kPreviewShareOfScreen),
                                  kLeastPreview.height(), kLargestFirstPreview);
    // Multiplies before dividing, since 320 / 452 in integers is 0. A height of 800 gives a width
    // of 566.
    const int width = height * kLeastPreview.width() / kLeastPreview.height();
    const QMargins margins = layout()->contentsMargins();
    const int controls = layout()->itemAt(1)->sizeHint().width(); // the column beside the preview
    resize(margins.left() + width + layout()->spacing() + controls + margins.right(),
           margins.top() + height + margins.bottom());
}

SheetLayout frmSheet::Layout(const SheetSource& source) const {
    return MeasuredSheetLayout(source, model_.sheet);
}

// Calls source_ once and both notes and returns that one result, so the model and the caller speak
// of the same pattern.
SheetSource frmSheet::FollowSource() {
    SheetSource source = source_();
    NoteShownPattern(model_, source);
    return source;
}

// The source is followed before the status is copied to its label, because following it may drop
// the status.
void frmSheet::ShowModel() {
    const SheetSource source = FollowSource();
    setWindowTitle(QString::fromStdString(SheetWindowTitle(source)));
    grid_->setEnabled(GridAvailable(model_));
    status_->setText(QString::fromStdString(model_.status));
    shown_ = Layout(source);
    ShowPreview();
}

void frmSheet::ShowPreview() {
    if (shown_.page.width <= 0) {
        return; // laid out before the first sheet was
    }
    // Works in the screen's physical pixels: a label of 400 x 600 at ratio 2 asks for a page
    // fitting 800 x 1200.
    const qreal ratio = preview_->devicePixelRatioF();
    QImage page = SheetImageToFit(shown_, (QSizeF(preview_->size()) * ratio).toSize());
    // Tells Qt that the extra pixels are sharpness and not size; without it the page would appear
    // twice as large at ratio 2.
    page.setDevicePixelRatio(ratio);
    preview_->setPixmap(QPixmap::fromImage(page));
}

bool frmSheet::eventFilter(QObject* watched, QEvent* event) {
    // The page is drawn again for the preview's new size, so that it stays sharp as it grows.
    if (watched == preview_ && event->type() == QEvent::Resize) {
        ShowPreview();
    }
    // The event is passed on, so the label still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void frmSheet::changeEvent(QEvent* event) {
    // The pattern may have been edited while another window was in front.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        ShowModel();
    }
    QWidget::changeEvent(event);
}

// A cancelled dialog's empty path is returned before any extension is added, so callers can test
// for it.
std::string frmSheet::AskPath(SheetFileKind kind, const std::string& title) {
    const std::string chosen = platform_.RunSaveDialog(SheetFileRequest(model_, kind, title));
    return chosen.empty() ? chosen : PathWithExtension(chosen, kind);
}

// A value in `failure` means that nothing was saved, and the model stays as it was. On success the
// model is noted first, because ShowModel copies its status to the window.
void frmSheet::Report(const std::optional<std::string>& failure, const std::string& path) {
    if (failure) {
        platform_.ShowMessage(QString::fromStdString("Could not write " + path + ": " + *failure));
        return;
    }
    NoteSaved(model_, path);
    ShowModel();
}

void frmSheet::cmdSavePdf_Click() {
    // Laid out before the dialog opens, so the file's suggested title and its contents come from
    // the same sheet.
    const SheetLayout sheet = Layout(FollowSource());
    const std::string path = AskPath(SheetFileKind::Pdf, sheet.title);
    if (!path.empty()) {
        Report(SaveBytes(SheetPdf(sheet), path), path);
    }
}

void frmSheet::cmdSavePng_Click() {
    const SheetLayout sheet = Layout(FollowSource());
    const std::string path = AskPath(SheetFileKind::Png, sheet.title);
    if (!path.empty()) {
        Report(SavePng(SheetImage(sheet, model_.dpi), path), path);
    }
}

// Declining the printer or failing to start it returns before NotePrinted, so the status never
// claims such a print.
void frmSheet::cmdPrint_Click() {
    const SheetLayout sheet = Layout(FollowSource());
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(sheet.title));
    printer.setFullPage(true); // the sheet keeps its own margins, measured from the paper's edge
    PrepareSheetPage(printer, sheet);
    if (!platform_.ChoosePrinter(printer)) {
        return;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        platform_.ShowMessage("The printer could not be started.");
        return;
    }
    // The resolution is read after the dialog, where the user may have changed it. The scale is
    // dots per 1/72 inch: 600 dpi gives about 8.33, and dividing by 72.0 keeps the fraction.
    PaintSheet(painter, sheet, printer.resolution() / 72.0);
    // Ending the painter finishes the job, so a PDF is complete before the status mentions it.
    painter.end();
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    NotePrinted(model_, toFile ? printer.outputFileName().toStdString() : std::string());
    ShowModel();
}

// Starts from the pattern itself and not from a laid-out sheet, so the choices of cells, unused
// colours and paper are not passed on.
void frmSheet::cmdExportPicture_Click() {
    const SheetSource source = FollowSource();
    const std::string path = AskPath(SheetFileKind::Picture, SheetTitleName(source.name));
    if (!path.empty()) {
        Report(SavePng(ExportImage(RenderExportPicture(source, ExportOptionsOf(model_))), path), path);
    }
}
