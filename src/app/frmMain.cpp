#include "app/frmMain.h"

#include "app/MainWindowConversion.h"
#include "app/MainWindowLayout.h"
#include "app/QtAppWindows.h"
#include "app/QtHandedInPlatform.h"
#include "app/QtUnsavedCollection.h"
#include "app/StartUp.h"
#include "app/frmThanks.h"
#include "collection/frmACS.h"
#include "convert/PaletteRanking.h"
#include "convert/PictureOptionsText.h"
#include "convert/QtGuiPictureDecoder.h"
#include "convert/Sampling.h"
#include "design/frmTemplate.h"
#include "palette/frmPalette.h"
#include "widgets/SurfaceWidget.h"
#include "widgets/WrappingButtonWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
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

QRect PixelRect(const TwipRect& place) {
    return {TwipsToPixels(place.left), TwipsToPixels(place.top), TwipsToPixels(place.width),
            TwipsToPixels(place.height)};
}

struct ColorSetOption {
    const char* name;
    ColorSet set;
};
constexpr ColorSetOption kColorSetOptions[] = {
    {"optACCommunity", ColorSet::Community},
    {"optVendrickNew", ColorSet::VendrickNew},
    {"optOrvane", ColorSet::Orvane},
    {"optVendrickOld", ColorSet::VendrickOld},
};

// An option or check box caption a little wider than its box here (fonts differ from the classic
// dialog font) may grow to the right, as far as its frame allows, instead of being cut off.
void WidenToShowCaption(QWidget* widget) {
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

frmMain::frmMain(AppWindows& app, std::unique_ptr<RandomSource> random)
    : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint), app_(app) {
    app_.main = this;
    setWindowTitle(kAppCaption);
    // The outer size is 5775 x 7755 twips; with no frame drawn around it, that is the client area.
    setFixedSize(TwipsToPixels(kMainOuterWidthTwips), TwipsToPixels(kMainOuterHeightTwips));
    // Frames in the classic look: the caption sits on the frame's top line.
    setStyleSheet("QGroupBox { border: 1px solid palette(mid); margin-top: 6px; }"
                  "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }");
    BuildControls();
    RegisterResources();
    LoadSamplePicture();
    RunStartUp(app_.module, model_, std::move(random));
    static_cast<QRadioButton*>(Control("optVendrickNew"))->setChecked(true);
    for (int p = 1; p <= 16; ++p) {
        ShowPreview(p);
    }
}

frmMain::~frmMain() {
    if (app_.main == this) {
        app_.main = nullptr;
    }
}

QWidget* frmMain::Place(QWidget* widget, const std::string& name) {
    controls_[name] = widget;
    widget->setObjectName(QString::fromStdString(name));
    return widget;
}

void frmMain::BuildControls() {
    for (const ControlSpec& entry : MainWindowControls()) {
        QWidget* parent = entry.frame.empty() ? this : Control(std::string(entry.frame));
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
        widget->setGeometry(PixelRect(entry.place));
        if (entry.kind == ControlKind::Option || entry.kind == ControlKind::CheckBox) {
            WidenToShowCaption(widget);
        }
        if (!entry.toolTip.empty()) {
            widget->setToolTip(
                QString::fromUtf8(entry.toolTip.data(), static_cast<int>(entry.toolTip.size())));
        }
        widget->setStatusTip(QString::fromStdString(PointerHint(entry.name)));
        Place(widget, std::string(entry.name));
    }
    Place(Control("picOriginal"), "picTureD0");
    Control("picTureD0")->setStatusTip(QString::fromStdString(PointerHint("picTureD0")));

    for (int p = 1; p <= 16; ++p) {
        auto* preview = new SurfaceWidget(model_.Preview(p), this);
        preview->setGeometry(PixelRect(PreviewPlace(p)));
        preview->setToolTip(QString::number(p));
        preview->setStatusTip(QString::fromStdString(PointerHint("picTureD" + std::to_string(p))));
        connect(preview, &SurfaceWidget::mousePressed, this,
                [this, p](Qt::MouseButton button) { picTureD_MouseDown(p, button); });
        Place(preview, "picTureD" + std::to_string(p));

        auto* number = new QLabel(QString::number(p), this);
        number->setGeometry(PixelRect(PreviewNumberPlace(p)));
        number->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        QFont small = number->font();
        small.setPixelSize(8);
        number->setFont(small);
        number->setForegroundRole(QPalette::PlaceholderText);
        Place(number, "lblPreviewNumber" + std::to_string(p));
    }

    auto* options = new QLabel(this);
    options->setGeometry(PixelRect(kPictureOptionsLinePlace));
    options->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont smaller = options->font();
    smaller.setPixelSize(9);
    options->setFont(smaller);
    options->hide(); // shown only when an option is not its default
    Place(options, "lblPictureOptions");

    static_cast<QRadioButton*>(Control("optCenter"))->setChecked(true);
    static_cast<QRadioButton*>(Control("optSolo"))->setChecked(true);
    static_cast<QCheckBox*>(Control("chkNumbers"))->setChecked(true);
    static_cast<QCheckBox*>(Control("chkQuarters"))->setChecked(true);
    connect(static_cast<QRadioButton*>(Control("optStretch")), &QRadioButton::toggled, this,
            [this](bool on) { model_.StretchSmallPictures = on; });

    for (const ColorSetOption& option : kColorSetOptions) {
        const ColorSet set = option.set;
        connect(static_cast<QRadioButton*>(Control(option.name)), &QRadioButton::clicked, this,
                [this, set] { optColorSet_Click(set); });
    }
    auto button = [this](const char* name) { return static_cast<QPushButton*>(Control(name)); };
    connect(button("cmdClosest"), &QPushButton::clicked, this, &frmMain::cmdClosest_Click);
    connect(button("cmdClosestTwo"), &QPushButton::clicked, this, &frmMain::cmdClosestTwo_Click);
    connect(button("cmdShowACS"), &QPushButton::clicked, this, &frmMain::cmdShowACS_Click);
    connect(button("cmdShowPalette"), &QPushButton::clicked, this, &frmMain::cmdShowPalette_Click);
    connect(button("cmdThanks"), &QPushButton::clicked, this, &frmMain::cmdThanks_Click);
}

void frmMain::LoadSamplePicture() {
    // Held as if taken in, so another button samples the sample picture again before any intake.
    heldPicture_.image = QImage(":/resources/sample-dog.png").convertToFormat(QImage::Format_RGB32);
    SamplePicture(ViewOf(heldPicture_.image), false, model_.Original);
}

QWidget* frmMain::Control(const std::string& name) const {
    const auto found = controls_.find(name);
    return found == controls_.end() ? nullptr : found->second;
}

QLineEdit* frmMain::Text(const std::string& name) const {
    return static_cast<QLineEdit*>(Control(name));
}

bool frmMain::Checked(const std::string& name) const {
    return static_cast<QAbstractButton*>(Control(name))->isChecked();
}

DesignViewOptions frmMain::ReadDesignViewOptions() const {
    DesignViewOptions o;
    o.CellSide = Text("txtCellSide")->text().toStdString();
    o.CellBetween = Text("txtCellBetween")->text().toStdString();
    o.CellFontSize = Text("txtCellFontSize")->text().toStdString();
    o.R = Text("txtR")->text().toStdString();
    o.G = Text("txtG")->text().toStdString();
    o.B = Text("txtB")->text().toStdString();
    o.RD = Text("txtRD")->text().toStdString();
    o.GD = Text("txtGD")->text().toStdString();
    o.BD = Text("txtBD")->text().toStdString();
    o.Numbers = Checked("chkNumbers");
    o.PrinterFriendly = Checked("chkPrinterFriendly");
    o.Quarters = Checked("chkQuarters");
    o.Little = Checked("optFour")  ? LittleImage::Four
               : Checked("optMix") ? LittleImage::Mix
                                   : LittleImage::Solo;
    return o;
}

void frmMain::WriteDesignViewOptionTexts(const DesignViewOptions& o) {
    auto write = [this](const char* name, const std::string& text) {
        QLineEdit* box = Text(name);
        const QString value = QString::fromStdString(text);
        if (box->text() != value) {
            box->setText(value);
        }
    };
    write("txtCellSide", o.CellSide);
    write("txtCellBetween", o.CellBetween);
    write("txtCellFontSize", o.CellFontSize);
    write("txtR", o.R);
    write("txtG", o.G);
    write("txtB", o.B);
    write("txtRD", o.RD);
    write("txtGD", o.GD);
    write("txtBD", o.BD);
}

void frmMain::ShowOriginal() {
    Control("picTureD0")->repaint();
}

void frmMain::ShowPreview(int palette) {
    Control("picTureD" + std::to_string(palette))->repaint();
}

template <typename Convert> void frmMain::RunConversion(ShownConversion method, Convert convert) {
    const bool speckled = method == ShownConversion::Speckled;
    auto* button = static_cast<QPushButton*>(Control(speckled ? "cmdClosestTwo" : "cmdClosest"));
    SetFaceColor(button, QColor(0, 0, 255));
    button->repaint();
    convert([this](int p) { ShowPreview(p); });
    static_cast<QLabel*>(Control("lblBest"))->setText(QString::fromStdString(model_.BestText));
    RestoreFaceColor(button);
    const ConversionKind kind = speckled ? ConversionKind::SemiRandom : ConversionKind::Closest;
    emit happened(QString::fromStdString(ConversionDoneText(kind, RankPalettes(model_.PaletteError))));
}

void frmMain::cmdClosest_Click() {
    RunConversion(ShownConversion::Closest, [this](const PreviewPainted& painted) {
        ConvertShown(app_.module, model_, ShownConversion::Closest, painted);
    });
}

void frmMain::cmdClosestTwo_Click() {
    RunConversion(ShownConversion::Speckled, [this](const PreviewPainted& painted) {
        ConvertShown(app_.module, model_, ShownConversion::Speckled, painted);
    });
}

void frmMain::picTureD_MouseDown(int index, Qt::MouseButton button) {
    // One error path for every box and button, including the Design View opened from a preview.
    try {
        if (index == 0) {
            TakeIn(app_.platform, IntakeOfButton(button));
        } else if (button == Qt::LeftButton) {
            frmTemplate::OpenResult(app_, index);
        } else if (button == Qt::RightButton) {
            app_.platform.SetClipboardImage(SurfaceWidget::ToImage(model_.Preview(index)));
        }
    } catch (const std::exception& error) {
        ShowFailure(QString::fromStdString(error.what()));
    }
}

void frmMain::TakeIn(Platform& platform, PictureIntake intake) {
    if (TakePictureIn(platform, app_.dialog, heldPicture_, model_, intake)) {
        ShowOriginal();
        if (model_.Picture != appliedPicture_) {
            appliedPicture_ = model_.Picture;
            ShowPictureOptions();
            emit pictureOptionsChanged();
        }
        if (intake == PictureIntake::FromFile) {
            emit pictureFileTaken(QString::fromStdString(app_.dialog.FileName));
        } else {
            emit happened(QString::fromStdString(PictureSampledText(intake == PictureIntake::FromClipboard)));
        }
    }
}

void frmMain::TakeHandedInPicture(const std::string& file) {
    TakeHandedIn(file, QImage());
}

void frmMain::TakeHandedInPicture(const QImage& picture) {
    TakeHandedIn({}, picture);
}

void frmMain::TakeHandedIn(const std::string& file, const QImage& picture) {
    // A file goes the way of the open dialog (a left click), picture data that of the clipboard.
    QtHandedInPlatform handedIn(app_.platform, file, picture);
    try {
        TakeIn(handedIn, file.empty() ? PictureIntake::FromClipboard : PictureIntake::FromFile);
    } catch (const std::exception& error) {
        ShowFailure(QString::fromStdString(error.what()));
    }
}

bool frmMain::ApplyPictureOptions() {
    try {
        // The held picture sampled again with the options, unless they sample it as before (a large
        // picture's file need not be read again).
        if (!SampleAlike(model_.Picture, appliedPicture_)) {
            TakePictureIn(app_.platform, app_.dialog, heldPicture_, model_, PictureIntake::SampleAgain);
        }
    } catch (const std::exception& error) {
        model_.Picture = appliedPicture_;
        ShowFailure(QString::fromStdString(error.what()));
        return false;
    }
    appliedPicture_ = model_.Picture;
    ShowPictureOptions();
    ShowOriginal();
    if (model_.Shown != ShownConversion::None) {
        RunConversion(model_.Shown, [this](const PreviewPainted& painted) {
            RedoShownConversion(app_.module, model_, painted);
        });
    }
    return true;
}

void frmMain::ShowPictureOptions() {
    auto* line = static_cast<QLabel*>(Control("lblPictureOptions"));
    const std::string text = PictureOptionsText(model_.Picture);
    line->setText(QString::fromStdString(text));
    line->setVisible(!text.empty());
}

QImage frmMain::HeldFullPicture() {
    try {
        return heldPicture_.DecodeFullPicture();
    } catch (const std::exception& error) {
        ShowFailure(QString::fromStdString(error.what()));
        return QImage();
    }
}

void frmMain::ShowFailure(const QString& description) {
    app_.platform.ShowMessage(kIntakeFailure);
    app_.platform.ShowMessage(description);
}

void frmMain::optColorSet_Click(ColorSet set) {
    SelectColorSet(app_.module, model_, set);
    for (int p = 1; p <= 16; ++p) {
        ShowPreview(p);
    }
}

void frmMain::cmdShowACS_Click() {
    frmACS::ShowCollection(app_);
}

void frmMain::cmdShowPalette_Click() {
    frmPalette::ShowPaletteViewer(app_);
}

void frmMain::cmdThanks_Click() {
    frmThanks& thanks = EnsureWindow(app_.thanks, app_);
    thanks.show();
    thanks.raise();
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (!ConfirmCollectionSaved(app_)) {
        event->ignore();
        return;
    }
    // The program lives exactly as long as this window: close the rest.
    app_.CloseSecondaryWindows();
    event->accept();
    QApplication::quit();
}
