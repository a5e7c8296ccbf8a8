/*
 * Builds the window's controls once, then keeps them in step with model_. User signals reach the
 * handlers, which change the model through RunEdit for edits or RunCopyAlong for the copy-along
 * mode. RunEdit shows just what the edit marked as damage, while Refresh lays the model out again
 * and ShowModel copies it whole. Both paths end by keeping the ticks and emitting shownChanged.
 * Controls are set from the model through calls that do not fire the user-action signals, so
 * showing a state does not start another edit.
 */
#include "design/frmTemplate.h"

#include "design/BackdropWidget.h"
#include "design/CellGridWidget.h"
#include "design/CopyAlongLayout.h"
#include "design/CopyAlongPanelWidget.h"
#include "design/DesignLayout.h"
#include "design/DesignSettings.h"
#include "design/GridRulerWidget.h"
#include "design/LegendWidget.h"
#include "design/PaintTools.h"
#include "design/PatternEdits.h"
#include "design/PatternUndo.h"
#include "design/PreviewWidget.h"
#include "design/QtFittedIndicatorStyle.h"
#include "design/QtLabelPainter.h"
#include "design/RandomColors.h"
#include "design/TickMemoryFile.h"
#include "types/TwipRect.h"
#include "upload/QtUploadAction.h"
#include "widgets/WrappingButtonWidget.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QShortcut>
#include <QToolTip>
#include <cmath>

namespace {

// The position in both arrays is the ToolControl value, also used to index tools_ and
// model_.tools, so the orders must agree. The first three become radio buttons, the others push
// buttons.
constexpr const char* kToolNames[kToolControlCount] = {
    "optSingle",  "optFill",  "optLine",  "cmdMirrorHorizontal", "cmdMirrorVertical", "cmdClear", "cmdUndo",
    "cmdRefresh", "cmdToACC", "cmdSheet", "cmdCopyAlong"};
constexpr const char* kToolCaptions[kToolControlCount] = {
    "Single", "Fill",     "Line",         "Mirror &Horizontally", "Mirror &Vertically", "&Clear",
    "&Undo",  "&Refresh", "Send to &ACC", "&Sheet\u2026",         "C&opy Along"};
// The position is the button's id in toolGroup_, and ShowSelections finds the button by the tool's
// integer value; the two must stay equal.
constexpr PaintTool kTools[] = {PaintTool::Single, PaintTool::Fill, PaintTool::Line};

int Pixels(double value) {
    // Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2, where a plain cast of
    // value + 0.5 would cut towards zero.
    return static_cast<int>(std::floor(value + 0.5));
}

QRect PixelRect(const ControlPlace& place) {
    // A negative size from the layout becomes an empty rectangle, while position may still be
    // negative.
    return {Pixels(place.left), Pixels(place.top), Pixels(std::max(0.0, place.width)),
            Pixels(std::max(0.0, place.height))};
}

void Place(QWidget* widget, const ControlPlace& place) {
    widget->setGeometry(PixelRect(place));
    widget->setVisible(place.visible);
}

void Paint(QWidget* widget, PackedColor color) {
    QPalette palette = widget->palette();
    palette.setColor(widget->backgroundRole(), ToQColor(color)); // Button, for a radio button
    widget->setPalette(palette);
    // A child widget does not fill its own background by default, so without this the palette
    // colour might not show.
    widget->setAutoFillBackground(true);
}

MouseButton FromQt(Qt::MouseButton button) {
    return button == Qt::LeftButton    ? MouseButton::Left
           : button == Qt::RightButton ? MouseButton::Right
                                       : MouseButton::Other;
}

} // namespace

frmTemplate::frmTemplate(Module1& module, Platform& platform, DesignViewOptionsFrame* options,
                         TickMemoryFile* ticks)
    : QWidget(nullptr, Qt::Window), module_(module), platform_(platform), options_(options), ticks_(ticks) {
    setWindowTitle("Design View");
    model_.copyAlong.memory = ticks_ ? &ticks_->Memory() : nullptr;
    // Done before BuildControls, whose last step, ShowSelections, checks the radio button for the
    // colour the model has selected.
    SelectDrawingColorOption(model_, module_);
    BuildControls();
}

QWidget* frmTemplate::Name(QWidget* widget, const std::string& name) {
    widget->setObjectName(QString::fromStdString(name));
    // A name used twice would leave the later widget in the map, so names must be unique for
    // Control to find each one.
    controls_[name] = widget;
    return widget;
}

QPushButton* frmTemplate::Button(ToolControl control) const {
    // The cast is unchecked: asking for optSingle, optFill or optLine would treat a radio button
    // as a push button.
    return static_cast<QPushButton*>(tools_[static_cast<std::size_t>(control)]);
}

QWidget* frmTemplate::Control(const std::string& name) const {
    const auto found = controls_.find(name);
    return found == controls_.end() ? nullptr : found->second;
}

void frmTemplate::BuildControls() {
    backdrop_ = new BackdropWidget(this);
    Name(backdrop_, "lblToolTipText");
    connect(backdrop_, &BackdropWidget::doubleClicked, this, &frmTemplate::Background_DblClick);

    grid_ = new CellGridWidget(model_, this);
    Name(grid_, "lblCell");
    connect(grid_, &CellGridWidget::cellPressed, this, &frmTemplate::lblCell_MouseDown);
    connect(grid_, &CellGridWidget::barDoubleClicked, this, &frmTemplate::Divider_DblClick);
    connect(grid_, &CellGridWidget::backgroundDoubleClicked, this, &frmTemplate::Background_DblClick);
    connect(grid_, &CellGridWidget::backgroundToolTipWanted, this, &frmTemplate::ShowBackgroundToolTip);

    legend_ = new LegendWidget(model_, this);
    Name(legend_, "lblColors");
    connect(legend_, &LegendWidget::backgroundDoubleClicked, this, &frmTemplate::Background_DblClick);
    connect(legend_, &LegendWidget::backgroundToolTipWanted, this, &frmTemplate::ShowBackgroundToolTip);

    for (int k = 1; k <= 15; ++k) {
        auto* box = new QCheckBox(this);
        box->setStyle(&QtFittedIndicatorStyle::Instance()); // 12 × 13: smaller than the style's box
        box->setChecked(true);
        box->setAutoFillBackground(true);
        box->hide(); // created with the cells by the first refresh
        // Connected after setChecked(true) above, so that first tick does not write into the
        // model. Later calls of setChecked do fire toggled, but ShowModel passes the model's own
        // value, which is written back unchanged.
        connect(box, &QCheckBox::toggled, this, [this, k](bool on) { model_.chkColors(k).ticked = on; });
        // Slot 0 stays null, so loops over the boxes start at 1.
        chkColors_[static_cast<std::size_t>(k)] = box;
        Name(box, "chkColors" + std::to_string(k));
    }

    selector_ = Name(new QWidget(this), "frmSelectedColor");
    colorGroup_ = new QButtonGroup(this);
    for (int k = 0; k <= 15; ++k) {
        auto* option = new QRadioButton(selector_);
        option->setStyle(&QtFittedIndicatorStyle::Instance());
        // A mouse click on a colour leaves the keyboard focus where it was; Tab can still reach
        // the option.
        option->setFocusPolicy(Qt::TabFocus);
        colorGroup_->addButton(option, k);
        // clicked comes from the user and not from setChecked, so ShowSelections can check an
        // option without starting an edit.
        connect(option, &QRadioButton::clicked, this, [this, k] { optColor_Click(k); });
        optColor_[static_cast<std::size_t>(k)] = option;
        Name(option, "optColor" + std::to_string(k));
    }
    // Hidden but still in the exclusive group: when the model selects 0, checking this one clears
    // the fifteen visible options.
    optColor_[0]->hide();

    cmbPalette_ = new QComboBox(this);
    Name(cmbPalette_, "cmbPalette");
    // The window's Load: the list of palettes.
    cmbPalette_->clear();
    for (int p = 1; p <= 16; ++p) {
        cmbPalette_->addItem(QString("Palette %1").arg(p));
    }
    // activated is sent for a choice by the user, not for setCurrentIndex; otherwise ShowModel
    // would set off another Refresh from inside a Refresh.
    connect(cmbPalette_, &QComboBox::activated, this, &frmTemplate::cmbPalette_Click);

    const std::string previewNames[4] = {"picTureDT", "picTureDT2", "picTureDT3", "picTureDT4"};
    for (std::size_t i = 0; i < 4; ++i) {
        previews_[i] = new PreviewWidget(model_.picTureDT[i].image, this);
        Name(previews_[i], previewNames[i]);
    }
    connect(previews_[0], &PreviewWidget::doubleClicked, this, &frmTemplate::picTureDT_DblClick);

    toolGroup_ = new QButtonGroup(this);
    for (int i = 0; i < kToolControlCount; ++i) {
        const QString caption = kToolCaptions[i];
        QWidget* control = nullptr;
        if (i < 3) {
            auto* option = new QRadioButton(caption, this);
            option->setStyle(&QtFittedIndicatorStyle::Instance()); // 13 high
            option->setAutoFillBackground(true);
            toolGroup_->addButton(option, i);
            const PaintTool tool = kTools[i];
            connect(option, &QRadioButton::clicked, this, [this, tool] { optTool_Click(tool); });
            control = option;
        } else {
            control = new WrappingButtonWidget(caption, this);
        }
        tools_[static_cast<std::size_t>(i)] = Name(control, kToolNames[i]);
    }
    connect(Button(ToolControl::cmdMirrorHorizontal), &QPushButton::clicked, this,
            &frmTemplate::cmdMirrorHorizontal_Click);
    connect(Button(ToolControl::cmdMirrorVertical), &QPushButton::clicked, this,
            &frmTemplate::cmdMirrorVertical_Click);
    connect(Button(ToolControl::cmdClear), &QPushButton::clicked, this, &frmTemplate::cmdClear_Click);
    connect(Button(ToolControl::cmdUndo), &QPushButton::clicked, this, &frmTemplate::cmdUndo_Click);
    // Redo is not in tools_, so ShowModel places it and ShowSelections enables it in lines of
    // their own.
    cmdRedo_ = new WrappingButtonWidget("Redo", this);
    Name(cmdRedo_, "cmdRedo");
    connect(cmdRedo_, &QPushButton::clicked, this, &frmTemplate::cmdRedo_Click);
    BuildUndoKeys();
    connect(Button(ToolControl::cmdRefresh), &QPushButton::clicked, this, &frmTemplate::cmdRefresh_Click);
    connect(Button(ToolControl::cmdToACC), &QPushButton::clicked, this, &frmTemplate::cmdToACC_Click);
    // The design sheet of the pattern shown: its window, printing it and exporting the picture.
    connect(Button(ToolControl::cmdSheet), &QPushButton::clicked, this, &frmTemplate::sheetWanted);
    connect(new QShortcut(QKeySequence::Print, this), &QShortcut::activated, this, &frmTemplate::printWanted);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), this), &QShortcut::activated, this,
            &frmTemplate::exportPictureWanted);

    BuildCopyAlong();

    backdrop_->setGeometry(PixelRect(model_.lblToolTipText));
    // The backdrop is a sibling of the other controls; above them it would cover them and take
    // their clicks.
    backdrop_->lower();
    ShowSelections();
}

void frmTemplate::BuildUndoKeys() {
    // The keys do what the buttons do, and only while the buttons are on.
    const auto undo = [this] {
        // A window shortcut works even when the button is disabled, so the model is asked by the
        // same test ShowSelections uses.
        if (ToolEnabled(model_, ToolControl::cmdUndo)) {
            cmdUndo_Click();
        }
    };
    const auto redo = [this] {
        if (RedoEnabled(model_)) {
            cmdRedo_Click();
        }
    };
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this), &QShortcut::activated, this, undo);
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, redo);
    }
}

void frmTemplate::BuildCopyAlong() {
    QPushButton* toggle = Button(ToolControl::cmdCopyAlong);
    toggle->setCheckable(true);
    // As the button is checkable, clicked carries its new state, which becomes `on`. The panel's
    // leave signal passes false instead, and ShowCopyAlong then unchecks the button.
    connect(toggle, &QPushButton::clicked, this, &frmTemplate::cmdCopyAlong_Click);
    copyAlong_ = new CopyAlongPanelWidget(this);
    Name(copyAlong_, "copyAlongPanel");
    copyAlong_->hide();
    connect(copyAlong_, &CopyAlongPanelWidget::wayChosen, this, &frmTemplate::CopyAlong_WayClick);
    connect(copyAlong_, &CopyAlongPanelWidget::orderChosen, this,
            [this](ColorOrder order) { RunCopyAlong([&] { model_.copyAlong.order = order; }); });
    connect(copyAlong_, &CopyAlongPanelWidget::colorChosen, this,
            [this](int color) { RunCopyAlong([&] { ChooseColor(model_.copyAlong, color); }); });
    connect(copyAlong_, &CopyAlongPanelWidget::keyPressed, this, &frmTemplate::CopyAlong_KeyPress);
    connect(copyAlong_, &CopyAlongPanelWidget::leaveWanted, this, [this] { cmdCopyAlong_Click(false); });
    connect(copyAlong_, &CopyAlongPanelWidget::startAgainWanted, this,
            &frmTemplate::CopyAlong_StartAgainClick);
    topNumbers_ = new GridRulerWidget(model_, RulerEdge::Top, this);
    Name(topNumbers_, "copyAlongColumnNumbers");
    leftNumbers_ = new GridRulerWidget(model_, RulerEdge::Left, this);
    Name(leftNumbers_, "copyAlongRowNumbers");
}

void frmTemplate::KeepTicks() {
    // RememberTicks stands first so that it runs on each call; the file is written only when it
    // reports a change and there is a file.
    if (RememberTicks(model_.copyAlong) && ticks_) {
        ticks_->Save(); // a failed write loses only the ticks since the last one
    }
}

void frmTemplate::FollowCopyAlongLayout() {
    grid_->FollowLayout();
    topNumbers_->FollowLayout();
    leftNumbers_->FollowLayout();
}

void frmTemplate::ShowNewPattern() {
    // The history starts anew before the refresh, which ends by setting Undo and Redo from the
    // model.
    StartNewHistory(model_);
    Refresh();
}

DesignViewOptions frmTemplate::ReadOptions() const {
    return options_ ? options_->ReadDesignViewOptions() : DesignViewOptions{};
}

void frmTemplate::Refresh() {
    DesignViewOptions options = ReadOptions();
    const DesignSettings settings = ReadDesignSettings(options);
    if (options_) {
        options_->WriteDesignViewOptionTexts(options);
    }
    // Rebuilt with painting held back and shown once, but never unmapped: hiding the window would
    // hand the keyboard focus to the desktop and make a window manager flicker it.
    setUpdatesEnabled(false);
    // The model is laid out first, since ShowModel only copies places, colours and texts from it.
    LayOutDesignView(model_, module_, settings);
    ShowModel();
    setUpdatesEnabled(true);
    KeepTicks();
    // Brings the window up on the first refresh; on a visible window it changes nothing.
    show();
    backdrop_->lower();
    emit shownChanged();
}

DesignEditor frmTemplate::Editor() {
    // Built anew for each edit, so options changed in the frame since the last one count at once,
    // without a refresh.
    return DesignEditor{module_, model_, PaintOptionsFrom(ReadOptions())};
}

template <typename Edit> void frmTemplate::RunEdit(Edit edit) {
    DesignEditor editor = Editor();
    edit(editor);
    // Comes before ShowChanges, which reads the damage and clears it; anything marked later would
    // wait for the next edit.
    FollowPaperBackground(model_, module_);
    ShowChanges();
    KeepTicks(); // an edit unticks the cells it changes
    emit shownChanged();
}

void frmTemplate::ShowModel() {
    update(); // the background
    backdrop_->setGeometry(PixelRect(model_.lblToolTipText));
    backdrop_->setToolTip(QString::fromStdString(model_.backgroundToolTip));
    FollowCopyAlongLayout();
    legend_->FollowLayout();
    for (int k = 1; k <= 15; ++k) {
        QCheckBox* box = chkColors_[static_cast<std::size_t>(k)];
        Place(box, model_.chkColors(k).place);
        box->setChecked(model_.chkColors(k).ticked);
    }

    const ColorSelectorModel& selector = model_.frmSelectedColor;
    Place(selector_, selector.place);
    Paint(selector_, selector.background);
    for (int k = 1; k <= 15; ++k) {
        QRadioButton* option = optColor_[static_cast<std::size_t>(k)];
        // The top is in twips within selector_, the option's parent, and is divided into pixels
        // before rounding. Place is not used, so option 0 stays hidden and the others keep their
        // visibility.
        option->setGeometry(0, Pixels(selector.optionTopTwips(k) / kTwipsPerPixel),
                            static_cast<int>(ColorSelectorModel::kOptionWidth),
                            static_cast<int>(ColorSelectorModel::kOptionHeight));
        Paint(option, selector.background);
    }

    QFont chooserFont = QApplication::font();
    chooserFont.setPointSizeF(model_.cmbPalette.fontSize);
    cmbPalette_->setFont(chooserFont);
    Place(cmbPalette_, model_.cmbPalette.place);
    const int palette = module_.CurrentPalette;
    cmbPalette_->setPlaceholderText(QString::fromStdString(model_.cmbPalette.text));
    // Palette 3 selects index 2. A number outside 1 to 16 selects -1, and the box then shows the
    // placeholder text set above.
    cmbPalette_->setCurrentIndex(palette >= 1 && palette <= 16 ? palette - 1 : -1);

    for (std::size_t i = 0; i < 4; ++i) {
        Place(previews_[i], model_.picTureDT[i].place);
        previews_[i]->update();
    }
    for (std::size_t i = 0; i < tools_.size(); ++i) {
        Place(tools_[i], model_.tools[i]);
    }
    Place(cmdRedo_, model_.cmdRedo);
    resize(Pixels(model_.innerWidth), Pixels(model_.innerHeight));
    // The whole model has just been copied, so marks left from earlier changes have nothing more
    // to show.
    model_.damage.Clear();
    if (model_.copyAlong.on) {
        // A new pattern may lack the colour being entered; only a refresh brings one.
        SetCopyAlongOn(model_.copyAlong, module_.PatternGrid, true);
        // ShowCopyAlong then takes the present size as normal; with the old value kept, leaving
        // the mode would bring back the size from before this refresh.
        normalSize_.reset(); // the size just set is the normal one
        ShowCopyAlong(true); // shows the selections too
    } else {
        ShowSelections();
    }
}

void frmTemplate::ShowSelections() {
    optColor_[static_cast<std::size_t>(model_.frmSelectedColor.selected)]->setChecked(true);
    // Both groups are exclusive, so checking one button clears the one checked before.
    toolGroup_->button(static_cast<int>(model_.tool))->setChecked(true);
    for (std::size_t i = 0; i < tools_.size(); ++i) {
        tools_[i]->setEnabled(ToolEnabled(model_, static_cast<ToolControl>(i)));
    }
    cmdRedo_->setEnabled(RedoEnabled(model_));
}

template <typename Action> void frmTemplate::RunCopyAlong(Action action) {
    action();
    // False leaves the window's size alone: an action within the mode does not grow or shrink it.
    ShowCopyAlong(false);
    KeepTicks();
}

void frmTemplate::ShowCopyAlong(bool size) {
    CopyAlongState& state = model_.copyAlong;
    // Done with the mode off as well, so that leaving it gives the cells their ordinary look
    // again.
    grid_->UpdateCellList(UpdateLook(state, module_.PatternGrid));
    Place(copyAlong_, CopyAlongPanelPlace(model_));
    if (state.on) {
        copyAlong_->ShowState(state, module_);
    }
    Button(ToolControl::cmdCopyAlong)->setChecked(state.on);
    ShowSelections();
    if (size && state.on) {
        // Set just while the window is grown. If 800 × 600 is stored, showing the mode again grows
        // from 800 × 600 and not from the larger size, so growth does not add up.
        if (!normalSize_) {
            normalSize_ = this->size();
        }
        const ClientSize grown = CopyAlongClientSize(
            model_, {static_cast<double>(normalSize_->width()), static_cast<double>(normalSize_->height())});
        resize(Pixels(grown.width), Pixels(grown.height));
    } else if (size && normalSize_) {
        // Reached when the mode is off and the window had been grown; with no stored size the
        // window is left as it is.
        resize(*normalSize_);
        normalSize_.reset();
    }
}

void frmTemplate::CopyAlong_KeyPress(CopyAlongKey key) {
    RunCopyAlong([&] { PressCopyAlongKey(model_.copyAlong, module_.PatternGrid, key); });
}

void frmTemplate::CopyAlong_WayClick(CopyAlongWay way) {
    RunCopyAlong([&] { ChooseWay(model_.copyAlong, module_.PatternGrid, way); });
}

void frmTemplate::CopyAlong_StartAgainClick() {
    RunCopyAlong([&] { StartAgain(model_.copyAlong); });
}

void frmTemplate::cmdCopyAlong_Click(bool on) {
    SetCopyAlongOn(model_.copyAlong, module_.PatternGrid, on);
    // Follows the switch of mode, because the grid's reach and the edge numbers depend on whether
    // it is on.
    FollowCopyAlongLayout();
    ShowCopyAlong(true);
}

void frmTemplate::ShowChanges() {
    if (model_.damage.background) {
        update();
    }
    grid_->UpdateCells(model_.damage);
    // One flag covers the four previews, so an edit of many cells still asks each for one repaint.
    if (model_.damage.previews) {
        for (PreviewWidget* preview : previews_) {
            preview->update();
        }
    }
    ShowSelections();
    // Cleared last, after the steps above have read it, so the next edit starts with no marks.
    model_.damage.Clear();
}

void frmTemplate::ShowBackgroundToolTip(const QPoint& globalPos) {
    if (model_.backgroundToolTip.empty()) {
        // Hides a tip that may still be showing from another place.
        QToolTip::hideText();
    } else {
        QToolTip::showText(globalPos, QString::fromStdString(model_.backgroundToolTip), this);
    }
}

void frmTemplate::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(model_.background));
}

void frmTemplate::mouseDoubleClickEvent(QMouseEvent* event) {
    // Only where no control lies: a frame's unhandled double click comes up here too.
    if (event->button() == Qt::LeftButton && !childAt(event->position().toPoint())) {
        Background_DblClick();
    }
}

void frmTemplate::lblCell_MouseDown(int n, Qt::MouseButton button) {
    if (model_.copyAlong.on) { // the painting tools are off: a stray click changes nothing
        if (button == Qt::LeftButton || button == Qt::RightButton) {
            RunCopyAlong([&] {
                // The last argument tells a right press from a left one; other buttons are
                // ignored, but still return without painting.
                PressCopyAlongCell(model_.copyAlong, module_.PatternGrid, n, button == Qt::RightButton);
            });
        }
        return;
    }
    RunEdit([&](DesignEditor& editor) { CellMouseDown(editor, n, FromQt(button)); });
}

void frmTemplate::optColor_Click(int k) {
    RunEdit([&](DesignEditor& editor) { SelectColorOption(editor, k); });
}

void frmTemplate::optTool_Click(PaintTool tool) {
    // Choosing a tool changes no cell, so this skips RunEdit: no damage to show, no ticks to keep
    // and no shownChanged.
    ChooseTool(model_, tool);
    ShowSelections();
}

void frmTemplate::cmdMirrorHorizontal_Click() {
    RunEdit(MirrorHorizontally);
}

void frmTemplate::cmdMirrorVertical_Click() {
    RunEdit(MirrorVertically);
}

void frmTemplate::cmdClear_Click() {
    RunEdit(ClearPattern);
}

void frmTemplate::cmdUndo_Click() {
    RunEdit(RestoreUndo);
}

void frmTemplate::cmdRedo_Click() {
    RunEdit(RestoreRedo);
}

void frmTemplate::cmdRefresh_Click() {
    Refresh(); // the same pattern: its history stays
}

void frmTemplate::cmdToACC_Click() {
    SendPatternToCommunity(module_, platform_);
}

void frmTemplate::cmbPalette_Click(int index) {
    // The list counts from 0 and palettes from 1: index 0 gives palette 1, index 15 gives 16. Set
    // before Refresh, which lays out the view with it.
    module_.CurrentPalette = static_cast<std::int16_t>(index + 1);
    Refresh();
}

void frmTemplate::Background_DblClick() {
    RandomBackground(model_, module_);
    backdrop_->setToolTip(QString::fromStdString(model_.backgroundToolTip));
    // This does not go through RunEdit or the damage, so the tool tip and the repaint are seen to
    // here.
    update();
}

void frmTemplate::Divider_DblClick() {
    RandomDivider(model_, module_);
    // The bars are drawn by the grid, so repainting that widget is enough.
    grid_->update();
}

void frmTemplate::picTureDT_DblClick() {
    // The view stores nothing itself; adding the pattern is left to whatever is connected to the
    // signal.
    emit addToCollectionWanted();
}
