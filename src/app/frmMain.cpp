/*
 * Runs the main window: it builds the controls from a table, lays them out for the current zoom
 * and turns clicks into work on the shared module and the window's model. A picture enters through
 * TakeIn, is sampled into model_.Original and stays in heldPicture_, so that changed options can
 * sample it again. Conversions go through RunConversion, which repaints previews as they are
 * reported and then updates the texts and marks. model_.Picture holds the options wanted and
 * appliedPicture_ those last put into effect, which a failed change falls back to. The collection,
 * palette viewer and credits are only asked for, by signals.
 */
#include "app/frmMain.h"

#include "app/MainWindowConversion.h"
#include "app/MainWindowLayout.h"
#include "app/MainWindowZoom.h"
#include "app/QtHandedInPlatform.h"
#include "app/StartUp.h"
#include "app/StatusText.h"
#include "convert/PaletteRanking.h"
#include "convert/PictureOptionsText.h"
#include "convert/QtGuiPictureDecoder.h"
#include "convert/RowRunCount.h"
#include "convert/Sampling.h"
#include "design/OpenResult.h"
#include "widgets/QtControlByName.h"
#include "widgets/SurfaceWidget.h"
#include "widgets/WrappingButtonWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <exception>

namespace {

constexpr const char* kIntakeFailure =
    "Something isn't right with the file name, file itself, or clipboard data.";

QRect PixelRect(const TwipRect& place, int zoom) {
    const PixelPlace pixels = ZoomedPlace(place, zoom);
    return {pixels.left, pixels.top, pixels.width, pixels.height};
}

// Frames in the classic look: the caption sits on the frame's top line; sizes follow the zoom.
QString FrameStyleSheet(int zoom) {
    // Each arg call fills every copy of the lowest marker left, so the second value serves both as
    // the frame's top margin and as the caption's distance from the left.
    QString sheet =
        QStringLiteral("QGroupBox { border: %1px solid palette(mid); margin-top: %2px; }"
                       "QGroupBox::title { subcontrol-origin: margin; left: %2px; padding: 0 %3px; }")
            .arg(zoom >= 200 ? 2 : 1)
            .arg(ZoomedSize(6, zoom))
            .arg(ZoomedSize(2, zoom));
    if (zoom != kDefaultZoomPercent) {
        // The style's own boxes and circles, grown with the text, a pixel less than the shortest
        // option (195 twips) so that the style's outline fits too.
        sheet +=
            QStringLiteral("QRadioButton::indicator, QCheckBox::indicator { width: %1px; height: %1px; }")
                .arg(ZoomedPixels(195, zoom) - 1);
    }
    return sheet;
}

// A font `font` in `pixels` pixels at `zoom`.
QFont SmallFont(QFont font, int pixels, int zoom) {
    font.setPixelSize(ZoomedSize(pixels, zoom));
    return font;
}

// An option or check box caption a little wider than its box here (fonts differ from the classic
// dialog font) may grow to the right, as far as its frame allows, instead of being cut off.
void WidenToShowCaption(QWidget* widget) {
    // Needs the widget's geometry to be set already. With x = 10 in a frame 120 wide, room is 108:
    // a box 80 wide that wants 95 gets 95, and one that wants 130 gets 108. The outer maximum
    // keeps a box from shrinking when there is less room than it already takes.
    const int wanted = widget->sizeHint().width();
    const int room = widget->parentWidget()->width() - widget->x() - 2;
    if (wanted > widget->width()) {
        widget->resize(std::max(widget->width(), std::min(wanted, room)), widget->height());
    }
}

// The face of a graphical-style button in exactly this colour (the style's own bevel would lighten
// and blend it), with a raised edge; the caption keeps its colour.
void SetFaceColor(QPushButton* button, const QColor& color) {
    button->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; border: 2px outset %1; }").arg(color.name()));
}

// Back to the system's colour for button faces.
void RestoreFaceColor(QPushButton* button) {
    button->setStyleSheet(QString());
}

} // namespace

// Resources of a static library must be registered by hand, from the global namespace.
static void RegisterResources() {
    Q_INIT_RESOURCE(resources);
}

// The steps depend on each other: placing needs the controls, loading the sample picture needs the
// registered resources, and the previews are painted only after RunStartUp has set up the model
// they show.
frmMain::frmMain(Module1& module, Platform& platform, CdlgEx& dialog, std::unique_ptr<RandomSource> random)
    : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint), module_(module), platform_(platform),
      dialog_(dialog) {
    setWindowTitle(kAppCaption);
    BuildControls();
    PlaceControls();
    RegisterResources();
    LoadSamplePicture();
    RunStartUp(module_, model_, std::move(random));
    // Only sets the button to match the colour set RunStartUp has chosen. The handlers listen to
    // clicked, which setChecked does not emit, so the set is not selected a second time.
    optVendrickNew_->setChecked(true);
    for (int p = 1; p <= 16; ++p) {
        ShowPreview(p);
    }
}

// Creates each control once, without a position; PlaceControls gives it one. Object names are set
// here because binding, placing and Control() find the widgets by them.
void frmMain::BuildControls() {
    for (const ControlSpec& entry : MainWindowControls()) {
        // The frame is looked up among the controls built so far, so the table must list a frame
        // before the controls inside it.
        QWidget* parent =
            entry.frame.empty() ? static_cast<QWidget*>(this) : ControlByName<QGroupBox>(*this, entry.frame);
        // The table's texts are string views, which need not end in a null character, so the
        // length is passed along.
        const QString caption =
            QString::fromUtf8(entry.caption.data(), static_cast<int>(entry.caption.size()));
        QWidget* widget = nullptr;
        switch (entry.kind) {
        case ControlKind::Label:
            widget = new QLabel(caption, parent);
            break;
        case ControlKind::CentredLabel: {
            auto* label = new QLabel(caption, parent);
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            label->setWordWrap(true);
            widget = label;
            break;
        }
        case ControlKind::Button:
        case ControlKind::GraphicalButton:
            widget = new WrappingButtonWidget(caption, parent);
            break;
        case ControlKind::Surface: {
            auto* surface = new SurfaceWidget(model_.Original, parent);
            // The box for the original shares its handler with the previews and is told apart by
            // index 0.
            connect(surface, &SurfaceWidget::mousePressed, this,
                    [this](Qt::MouseButton button) { picTureD_MouseDown(0, button); });
            widget = surface;
            break;
        }
        case ControlKind::Frame:
            widget = new QGroupBox(caption, parent);
            break;
        case ControlKind::Option:
            widget = new QRadioButton(caption, parent);
            break;
        case ControlKind::CheckBox: {
            auto* box = new QCheckBox(caption, parent);
            box->setLayoutDirection(Qt::RightToLeft); // caption left of the box
            widget = box;
            break;
        }
        case ControlKind::TextBox:
            widget = new QLineEdit(caption, parent);
            break;
        }
        if (!entry.toolTip.empty()) {
            widget->setToolTip(
                QString::fromUtf8(entry.toolTip.data(), static_cast<int>(entry.toolTip.size())));
        }
        widget->setStatusTip(QString::fromStdString(PointerHint(entry.name)));
        widget->setObjectName(QString::fromUtf8(entry.name.data(), static_cast<int>(entry.name.size())));
    }
    // Possible only now that the loop has named every control in the table; the lines below
    // already use the bound pointers.
    BindControls();
    // The loop asked for a hint under the table's name for this box, but the hints know it as
    // "picTureD0".
    picOriginal_->setStatusTip(QString::fromStdString(PointerHint("picTureD0")));

    // Palettes count from 1 and the arrays from 0, hence p - 1 throughout. The mark is created
    // before its preview, and Qt stacks later siblings on top, so the preview covers the mark
    // wherever they overlap.
    for (int p = 1; p <= 16; ++p) {
        auto* mark = new QFrame(this);
        mark->setFrameStyle(QFrame::Box | QFrame::Plain);
        mark->setForegroundRole(QPalette::Highlight);
        mark->hide();
        mark->setObjectName(QString::fromStdString("markPreview" + std::to_string(p)));
        marks_[static_cast<std::size_t>(p - 1)] = mark;

        auto* preview = new SurfaceWidget(model_.Preview(p), this);
        preview->setToolTip(QString::number(p));
        preview->setStatusTip(QString::fromStdString(PointerHint("picTureD" + std::to_string(p))));
        connect(preview, &SurfaceWidget::mousePressed, this,
                [this, p](Qt::MouseButton button) { picTureD_MouseDown(p, button); });
        preview->setObjectName(QString::fromStdString("picTureD" + std::to_string(p)));
        previews_[static_cast<std::size_t>(p - 1)] = preview;

        auto* number = new QLabel(QString::number(p), this);
        number->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        number->setForegroundRole(QPalette::PlaceholderText);
        number->setObjectName(QString::fromStdString("lblPreviewNumber" + std::to_string(p)));
    }

    auto* options = new QLabel(this);
    options->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    options->hide(); // shown only when an option is not its default
    options->setObjectName("lblPictureOptions");
    lblPictureOptions_ = options;

    optCenter_->setChecked(true);
    optSolo_->setChecked(true);
    chkNumbers_->setChecked(true);
    chkQuarters_->setChecked(true);
    // toggled reports switching off as well as on, so this one connection keeps the model right in
    // both directions.
    connect(optStretch_, &QRadioButton::toggled, this, [this](bool on) { model_.StretchSmallPictures = on; });

    const std::pair<QRadioButton*, ColorSet> colorSets[] = {
        {optACCommunity_, ColorSet::Community},
        {optVendrickNew_, ColorSet::VendrickNew},
        {optOrvane_, ColorSet::Orvane},
        {optVendrickOld_, ColorSet::VendrickOld},
    };
    for (const auto& [option, set] : colorSets) {
        // The copy set = set is needed where the language does not let a lambda capture a
        // structured binding directly. clicked, unlike toggled, leaves out the button that is
        // being switched off, so one choice selects one set.
        connect(option, &QRadioButton::clicked, this, [this, set = set] { optColorSet_Click(set); });
    }
    connect(cmdClosest_, &QPushButton::clicked, this, &frmMain::cmdClosest_Click);
    connect(cmdClosestTwo_, &QPushButton::clicked, this, &frmMain::cmdClosestTwo_Click);
    connect(cmdShowACS_, &QPushButton::clicked, this, &frmMain::cmdShowACS_Click);
    connect(cmdShowPalette_, &QPushButton::clicked, this, &frmMain::cmdShowPalette_Click);
    connect(cmdThanks_, &QPushButton::clicked, this, &frmMain::cmdThanks_Click);
}

// Works out every size from the table's twips and the application's font, not from the present
// sizes, so going through several zooms adds up no rounding errors. It can be run again at any
// time after BuildControls.
void frmMain::PlaceControls() {
    setStyleSheet(FrameStyleSheet(zoom_));
    // The program's font, grown with the zoom: the same font at 100 %. Set on every control, as the
    // style sheet has fixed each one's font when it styled it.
    QFont font = QApplication::font();
    // A font defined in pixels reports a point size of -1, and then its pixel size has to be
    // scaled instead.
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * zoom_ / 100);
    } else {
        font.setPixelSize(ZoomedSize(font.pixelSize(), zoom_));
    }
    setFont(font);
    // The search goes down into the frames too. It must come before the loops below, which give
    // the preview numbers and the options line their smaller fonts.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->setFont(font);
    }
    // The outer size is 5775 x 7755 twips; with no frame drawn around it, that is the client area.
    setFixedSize(ZoomedPixels(kMainOuterWidthTwips, zoom_), ZoomedPixels(kMainOuterHeightTwips, zoom_));
    for (const ControlSpec& entry : MainWindowControls()) {
        QWidget* widget = Control(std::string(entry.name));
        widget->setGeometry(PixelRect(entry.place, zoom_));
        if (entry.kind == ControlKind::Option || entry.kind == ControlKind::CheckBox) {
            // After setGeometry, because widening starts from the width and position set there.
            // Each new zoom first restores the table's width, so earlier widening does not linger.
            WidenToShowCaption(widget);
        }
    }
    for (int p = 1; p <= 16; ++p) {
        previews_[static_cast<std::size_t>(p - 1)]->setGeometry(PixelRect(PreviewPlace(p), zoom_));
        QWidget* number = Control("lblPreviewNumber" + std::to_string(p));
        number->setGeometry(PixelRect(PreviewNumberPlace(p), zoom_));
        number->setFont(SmallFont(QApplication::font(), 8, zoom_));
        QFrame* mark = marks_[static_cast<std::size_t>(p - 1)];
        mark->setGeometry(PixelRect(PreviewMarkPlace(p), zoom_));
        mark->setLineWidth(ZoomedSize(kPreviewMarkLinePixels, zoom_));
    }
    lblPictureOptions_->setGeometry(PixelRect(kPictureOptionsLinePlace, zoom_));
    lblPictureOptions_->setFont(SmallFont(QApplication::font(), 9, zoom_));
}

void frmMain::SetZoom(int percent) {
    // Compares the corrected value, so a request that ends up at the present zoom costs no new
    // layout.
    const int zoom = ValidZoom(percent);
    if (zoom != zoom_) {
        zoom_ = zoom;
        PlaceControls();
    }
}

void frmMain::SetMarkBest(bool on) {
    markBest_ = on;
    ShowBestMarks();
}

// Sets all 16 marks each time, hiding those that no longer apply as well as showing new ones. It
// therefore has to run after each conversion and after the setting changes.
void frmMain::ShowBestMarks() {
    const std::vector<int> marked = MarkedPreviews(model_, markBest_);
    for (int p = 1; p <= 16; ++p) {
        marks_[static_cast<std::size_t>(p - 1)]->setVisible(std::find(marked.begin(), marked.end(), p) !=
                                                            marked.end());
    }
}

// The pointers only save repeated lookups; the widgets belong to their Qt parents. The type given
// must match the one BuildControls created for that name.
void frmMain::BindControls() {
    picOriginal_ = ControlByName<SurfaceWidget>(*this, "picOriginal");
    cmdClosest_ = ControlByName<QPushButton>(*this, "cmdClosest");
    cmdClosestTwo_ = ControlByName<QPushButton>(*this, "cmdClosestTwo");
    cmdShowACS_ = ControlByName<QPushButton>(*this, "cmdShowACS");
    cmdShowPalette_ = ControlByName<QPushButton>(*this, "cmdShowPalette");
    cmdThanks_ = ControlByName<QPushButton>(*this, "cmdThanks");
    lblBest_ = ControlByName<QLabel>(*this, "lblBest");
    optACCommunity_ = ControlByName<QRadioButton>(*this, "optACCommunity");
    optVendrickNew_ = ControlByName<QRadioButton>(*this, "optVendrickNew");
    optOrvane_ = ControlByName<QRadioButton>(*this, "optOrvane");
    optVendrickOld_ = ControlByName<QRadioButton>(*this, "optVendrickOld");
    optStretch_ = ControlByName<QRadioButton>(*this, "optStretch");
    optCenter_ = ControlByName<QRadioButton>(*this, "optCenter");
    txtCellSide_ = ControlByName<QLineEdit>(*this, "txtCellSide");
    txtCellBetween_ = ControlByName<QLineEdit>(*this, "txtCellBetween");
    txtCellFontSize_ = ControlByName<QLineEdit>(*this, "txtCellFontSize");
    txtR_ = ControlByName<QLineEdit>(*this, "txtR");
    txtG_ = ControlByName<QLineEdit>(*this, "txtG");
    txtB_ = ControlByName<QLineEdit>(*this, "txtB");
    txtRD_ = ControlByName<QLineEdit>(*this, "txtRD");
    txtGD_ = ControlByName<QLineEdit>(*this, "txtGD");
    txtBD_ = ControlByName<QLineEdit>(*this, "txtBD");
    chkNumbers_ = ControlByName<QCheckBox>(*this, "chkNumbers");
    chkPrinterFriendly_ = ControlByName<QCheckBox>(*this, "chkPrinterFriendly");
    chkQuarters_ = ControlByName<QCheckBox>(*this, "chkQuarters");
    optSolo_ = ControlByName<QRadioButton>(*this, "optSolo");
    optFour_ = ControlByName<QRadioButton>(*this, "optFour");
    optMix_ = ControlByName<QRadioButton>(*this, "optMix");
}

void frmMain::LoadSamplePicture() {
    // Held as if taken in, so another button samples the sample picture again before any intake.
    heldPicture_.image = QImage(":/resources/sample-dog.png").convertToFormat(QImage::Format_RGB32);
    SamplePicture(ViewOf(heldPicture_.image), false, model_.Original);
}

QWidget* frmMain::Control(const std::string& name) const {
    if (name == "picTureD0") { // the handlers number the "Original" box 0, before the previews
        return picOriginal_;
    }
    return findChild<QWidget*>(QString::fromStdString(name));
}

// The texts are handed on exactly as typed, with no check or conversion to numbers here.
DesignViewOptions frmMain::ReadDesignViewOptions() const {
    DesignViewOptions o;
    o.CellSide = txtCellSide_->text().toStdString();
    o.CellBetween = txtCellBetween_->text().toStdString();
    o.CellFontSize = txtCellFontSize_->text().toStdString();
    o.R = txtR_->text().toStdString();
    o.G = txtG_->text().toStdString();
    o.B = txtB_->text().toStdString();
    o.RD = txtRD_->text().toStdString();
    o.GD = txtGD_->text().toStdString();
    o.BD = txtBD_->text().toStdString();
    o.Numbers = chkNumbers_->isChecked();
    o.PrinterFriendly = chkPrinterFriendly_->isChecked();
    o.Quarters = chkQuarters_->isChecked();
    // Solo is also the result when none of the three buttons is checked.
    o.Little = optFour_->isChecked()  ? LittleImage::Four
               : optMix_->isChecked() ? LittleImage::Mix
                                      : LittleImage::Solo;
    return o;
}

// Writes back the nine text boxes only; the check boxes and the choice of little image stay as
// they are.
void frmMain::WriteDesignViewOptionTexts(const DesignViewOptions& o) {
    auto write = [](QLineEdit* box, const std::string& text) {
        const QString value = QString::fromStdString(text);
        // Setting even an equal text would move the cursor to the end and drop the selection and
        // undo history, which would disturb someone typing in the box.
        if (box->text() != value) {
            box->setText(value);
        }
    };
    write(txtCellSide_, o.CellSide);
    write(txtCellBetween_, o.CellBetween);
    write(txtCellFontSize_, o.CellFontSize);
    write(txtR_, o.R);
    write(txtG_, o.G);
    write(txtB_, o.B);
    write(txtRD_, o.RD);
    write(txtGD_, o.GD);
    write(txtBD_, o.BD);
}

void frmMain::ShowOriginal() {
    picOriginal_->repaint();
}

// repaint draws at once, while update would wait for the event loop. A conversion keeps that loop
// busy, so with update the previews would not appear one by one. The palette must be 1 to 16.
void frmMain::ShowPreview(int palette) {
    previews_[static_cast<std::size_t>(palette - 1)]->repaint();
}

// The shared frame around both conversions and their repetition with new options: convert does the
// work and calls the function it is given with each palette to paint. Everything after that call
// reads results from the model, so it cannot move ahead of it.
template <typename Convert> void frmMain::RunConversion(ShownConversion method, Convert convert) {
    const bool speckled = method == ShownConversion::Speckled;
    QPushButton* button = speckled ? cmdClosestTwo_ : cmdClosest_;
    SetFaceColor(button, QColor(0, 0, 255));
    // Painted at once, since the conversion blocks the event loop and the colour would otherwise
    // not show until the work was over.
    button->repaint();
    convert([this](int p) { ShowPreview(p); });
    lblBest_->setText(QString::fromStdString(model_.BestText));
    ShowPictureOptions(); // which of them the results shown use
    ShowBestMarks();
    RestoreFaceColor(button);
    const ConversionKind kind = speckled ? ConversionKind::SemiRandom : ConversionKind::Closest;
    // The ranking comes from the errors of the conversion just made; the colour runs are counted
    // for its best palette only.
    const PaletteRank rank = RankPalettes(model_.PaletteError);
    emit happened(
        QString::fromStdString(ConversionDoneText(kind, rank, RowRunCount(model_.Converted, rank.best))));
}

void frmMain::cmdClosest_Click() {
    RunConversion(ShownConversion::Closest, [this](const PreviewPainted& painted) {
        ConvertShown(module_, model_, ShownConversion::Closest, painted);
    });
}

void frmMain::cmdClosestTwo_Click() {
    RunConversion(ShownConversion::Speckled, [this](const PreviewPainted& painted) {
        ConvertShown(module_, model_, ShownConversion::Speckled, painted);
    });
}

void frmMain::picTureD_MouseDown(int index, Qt::MouseButton button) {
    // One error path for every box and button, including the Design View opened from a preview.
    try {
        // A copied file is preferred to picture data on the clipboard. Without one, a right click
        // falls to the next branch with the other clicks on this box.
        if (index == 0 && button == Qt::RightButton && !platform_.ClipboardFile().isEmpty()) {
            // A file copied in a file manager: taken as if it had been dropped.
            TakeHandedInPicture(platform_.ClipboardFile().toStdString());
        } else if (index == 0) {
            TakeIn(platform_, IntakeOfButton(button));
        } else if (button == Qt::LeftButton) {
            // Previews have two actions: the left button opens the pattern, the right one copies
            // the preview as an image. A middle click on a preview does nothing.
            OpenResult(module_, model_.Converted, index);
            emit patternOpened();
        } else if (button == Qt::RightButton) {
            platform_.SetClipboardImage(SurfaceWidget::ToImage(model_.Preview(index)));
        }
    } catch (const std::exception& error) {
        // Of the clicks, only sampling again can need the held picture's file, so only that
        // failure may be explained by the file having gone.
        const bool reread = index == 0 && IntakeOfButton(button) == PictureIntake::SampleAgain;
        const QString description = QString::fromStdString(error.what());
        reread ? ShowRereadFailure(description) : ShowFailure(description);
    }
}

// The common path for clicks, dropped files and handed-in pictures. When TakePictureIn returns
// false, nothing is repainted and no signal goes out; its exceptions are left to the caller.
// dropped affects only the wording of the message.
void frmMain::TakeIn(Platform& platform, PictureIntake intake, bool dropped) {
    if (TakePictureIn(platform, dialog_, heldPicture_, model_, intake)) {
        ShowOriginal();
        if (model_.Picture != appliedPicture_) {
            // Stored before the signal goes out, so a receiver that calls back finds the options
            // already counted as applied.
            appliedPicture_ = model_.Picture;
            ShowPictureOptions();
            emit pictureOptionsChanged();
        }
        if (intake == PictureIntake::FromFile) {
            emit pictureFileTaken(QString::fromStdString(dialog_.FileName));
        } else {
            const PictureArrival arrival = intake == PictureIntake::SampleAgain ? PictureArrival::SampledAgain
                                           : dropped                            ? PictureArrival::Dropped
                                                                                : PictureArrival::Pasted;
            emit happened(QString::fromStdString(PictureSampledText(arrival)));
        }
        // Sent after the arrival message, so it is the later of the two. Sampling again gives no
        // such hint, as the picture is one the user already has.
        if (intake != PictureIntake::SampleAgain && heldPicture_.looksLikePixelArt &&
            model_.Picture.sampling != Sampling::PixelArt) {
            emit happened(QString::fromStdString(PixelArtHintText()));
        }
    }
}

void frmMain::TakeHandedInPicture(const std::string& file) {
    TakeHandedIn(file, QImage());
}

void frmMain::TakeHandedInPicture(const QImage& picture) {
    TakeHandedIn({}, picture);
}

// An empty file name means that the picture counts; otherwise the file does and the picture is a
// null image. Errors end here in a message, so callers need not catch them.
void frmMain::TakeHandedIn(const std::string& file, const QImage& picture) {
    // A file goes the way of the open dialog (a left click), picture data that of the clipboard.
    QtHandedInPlatform handedIn(platform_, file, picture);
    try {
        TakeIn(handedIn, file.empty() ? PictureIntake::FromClipboard : PictureIntake::FromFile, file.empty());
    } catch (const std::exception& error) {
        ShowFailure(QString::fromStdString(error.what()));
    }
}

// Expects the new options in model_.Picture already. It returns false if the picture could not be
// sampled with them, in which case the old options are back in the model and the displayed options
// and results are left alone.
bool frmMain::ApplyPictureOptions() {
    // Kept because appliedPicture_ is overwritten before the last step, which has to compare the
    // results shown with the options they were made with.
    const PictureOptions before = appliedPicture_;
    try {
        // The held picture sampled again with the options, unless they sample it as before (a large
        // picture's file need not be read again).
        if (!SampleAlike(model_.Picture, appliedPicture_)) {
            TakePictureIn(platform_, dialog_, heldPicture_, model_, PictureIntake::SampleAgain);
        }
    } catch (const std::exception& error) {
        // Undone before the message appears, so the model does not hold options that were never
        // put into effect while the user reads it.
        model_.Picture = appliedPicture_;
        ShowRereadFailure(QString::fromStdString(error.what()));
        return false;
    }
    appliedPicture_ = model_.Picture;
    ShowPictureOptions();
    ShowOriginal();
    // A change can leave the sampling alone and still matter to the conversion, or the other way
    // round, so this is decided separately from the test above. The conversion repeated is the one
    // now shown, not necessarily the last button the user would choose.
    if (ShownConversionReadsChange(model_, before)) {
        RunConversion(model_.Shown, [this](const PreviewPainted& painted) {
            RedoShownConversion(module_, model_, painted);
        });
    }
    return true;
}

// The text depends on the conversion shown as well as on the options, so this is called after a
// conversion too. An empty text hides the line altogether.
void frmMain::ShowPictureOptions() {
    const std::string text = PictureOptionsText(model_.Picture, model_.Shown == ShownConversion::Speckled);
    lblPictureOptions_->setText(QString::fromStdString(text));
    lblPictureOptions_->setVisible(!text.empty());
}

// Returns a null image once the failure has been shown, so callers must test for that and need not
// report it again.
QImage frmMain::HeldFullPicture() {
    try {
        return heldPicture_.DecodeFullPicture();
    } catch (const std::exception& error) {
        ShowRereadFailure(QString::fromStdString(error.what()));
        return QImage();
    }
}

QString frmMain::HeldPictureName() const {
    // Drops the folder and the last extension only: "my.dog.png" gives "my.dog". A picture without
    // a file, such as a pasted one, has no name to give and gets the fixed one.
    const QString name = QFileInfo(heldPicture_.path).completeBaseName();
    return name.isEmpty() ? QStringLiteral("Mural") : name;
}

// Two messages in turn: first the general one, then what the exception said.
void frmMain::ShowFailure(const QString& description) {
    platform_.ShowMessage(kIntakeFailure);
    platform_.ShowMessage(description);
}

void frmMain::ShowRereadFailure(const QString& description) {
    const QString& path = heldPicture_.path;
    // An empty path means that the picture did not come from a file, so no file can be missing and
    // the general messages apply. They also apply when the file is there but cannot be read.
    if (!path.isEmpty() && !QFileInfo::exists(path)) {
        platform_.ShowMessage(QString::fromStdString(PictureFileGoneText(path.toStdString())));
        return;
    }
    ShowFailure(description);
}

// Every preview is repainted, since the set applies to all 16 palettes at once.
void frmMain::optColorSet_Click(ColorSet set) {
    SelectColorSet(module_, model_, set);
    for (int p = 1; p <= 16; ++p) {
        ShowPreview(p);
    }
}

// This and the next two handlers only announce the wish; whoever is connected to the signal opens
// the window, so this class need not know the others.
void frmMain::cmdShowACS_Click() {
    emit collectionWanted();
}

void frmMain::cmdShowPalette_Click() {
    emit paletteViewerWanted();
}

void frmMain::cmdThanks_Click() {
    emit thanksWanted();
}

void frmMain::closeEvent(QCloseEvent* event) {
    // Reached only once the close may go on: the wiring has asked about unsaved changes and closed
    // the other windows. The program lives exactly as long as this window.
    event->accept();
    QApplication::quit();
}
