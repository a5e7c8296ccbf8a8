/*
 * Puts a menu bar, a status line and stored settings around frmMain, which holds the picture work.
 * Menu commands mostly end in the form's own click handlers or in AppWindows, so a menu entry and
 * a button take the same path. View, picture options, recent pictures and last folder are read
 * from settings_ and written back during the run. What the form reports arrives through its
 * signals and replaces the status text. Closing goes through the form's close event, which
 * AppWindows may refuse. Form, menus and status line must exist before anything is restored.
 */
#include "app/QtMainWindow.h"

#include "app/KeptPictureOptions.h"
#include "app/MainWindowZoom.h"
#include "app/QtAppWindows.h"
#include "app/QtHelpPages.h"
#include "app/QtPictureMenu.h"
#include "app/RecentPictures.h"
#include "app/StatusText.h"
#include "collection/frmACS.h"
#include "design/frmTemplate.h"
#include "widgets/ElidedLabelWidget.h"
#include "widgets/QtFileDrag.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QStatusBar>
#include <QUrl>

namespace {

// Names in the stored settings: renaming one silently drops the user's value, as a missing key
// reads as its default. kPictureGroup is a group holding one key per picture option.
constexpr const char* kRecentKey = "recentPictures";
constexpr const char* kLastFolderKey = "lastFolder";
constexpr const char* kZoomKey = "view/zoom";
constexpr const char* kMarkBestKey = "view/markBest";
constexpr const char* kPictureGroup = "picture";

std::vector<std::string> ToStrings(const QStringList& list) {
    std::vector<std::string> strings;
    for (const QString& item : list) {
        strings.push_back(item.toStdString());
    }
    return strings;
}

// Several sizes are registered so that QIcon can pick a fitting one instead of scaling a single
// picture.
QIcon AppIcon() {
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/resources/icons/%1/tessellon.png").arg(size), QSize(size, size));
    }
    return icon;
}

} // namespace

QtMainWindow::QtMainWindow(AppWindows& app, std::unique_ptr<RandomSource> random, QSettings& settings)
    : app_(app), settings_(settings) {
    // Made without a parent; setCentralWidget takes ownership below. AttachMain installs the event
    // filter that closeEvent relies on for its question about unsaved changes.
    form_ = new frmMain(app.module, app.platform, app.dialog, std::move(random));
    app.AttachMain(*form_);
    setCentralWidget(form_);
    setWindowTitle(kAppCaption);
    // Every window of the program takes this icon unless it sets its own.
    QApplication::setWindowIcon(AppIcon());
    setAcceptDrops(true);

    BuildMenus();
    lastEvent_ = new ElidedLabelWidget(this);
    lastEvent_->setObjectName("lblLastEvent");
    statusBar()->addWidget(lastEvent_, 1);
    statusBar()->setSizeGripEnabled(false);
    // The form keeps its fixed size; the window fits around it, menu bar and status line included.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // A file dropped on a text box of the form is a file for the window, not text for the box.
    for (QLineEdit* box : form_->findChildren<QLineEdit*>()) {
        // Reaches only the text boxes that exist at this point; one added to the form later needs
        // the filter too.
        box->installEventFilter(this);
    }

    connect(form_, &frmMain::happened, this, &QtMainWindow::ShowEvent);
    connect(form_, &frmMain::pictureFileTaken, this, &QtMainWindow::RememberPicture);
    // The restoring calls need what was built above: RestoreView uses the zoom actions, markBest_
    // and lastEvent_, and RestorePictureOptions uses pictureMenu_.
    StartInLastFolder();
    RestoreView();
    RestorePictureOptions();
    ShowEvent(QString::fromStdString(FirstStepText())); // until something happens
}

void QtMainWindow::RestoreView() {
    SetZoom(settings_.value(kZoomKey, kDefaultZoomPercent).toInt());
    const bool mark = settings_.value(kMarkBestKey, false).toBool();
    // setChecked emits toggled, and so runs SetMarkBest, only when the state changes. For a stored
    // false the action is unchecked already and nothing fires, so the form is told directly as
    // well.
    markBest_->setChecked(mark);
    form_->SetMarkBest(mark);
}

// Applies `percent` to the form, then works from the level the form reports back, so that ticks,
// steps and the stored value match what is really in force. Needs the menus and the status line to
// exist.
void QtMainWindow::SetZoom(int percent) {
    form_->SetZoom(percent);
    lastEvent_->setFont(form_->font()); // the status line's text grows with the form's
    layout()->activate();               // the window fits around the form at once
    const int zoom = form_->Zoom();
    for (QAction* level : zoomLevels_) {
        level->setChecked(level->data().toInt() == zoom);
    }
    // A step that would return the same level has nowhere to go, so its action is disabled at that
    // end of the range.
    Action("actionZoomIn")->setEnabled(zoom != ZoomIn(zoom));
    Action("actionZoomOut")->setEnabled(zoom != ZoomOut(zoom));
    // Written only on a change. With nothing stored, the default compares equal, so a first start
    // at the default zoom writes nothing.
    if (settings_.value(kZoomKey, kDefaultZoomPercent).toInt() != zoom) {
        settings_.setValue(kZoomKey, zoom);
        settings_.sync();
    }
}

void QtMainWindow::SetMarkBest(bool on) {
    form_->SetMarkBest(on);
    settings_.setValue(kMarkBestKey, on);
    settings_.sync();
}

// Collects the group's whole-number entries and lets the global function of the same name turn
// them into options; the leading :: keeps the call from finding this method. Entries that do not
// parse as a number are left out.
void QtMainWindow::RestorePictureOptions() {
    KeptOptions kept;
    settings_.beginGroup(kPictureGroup);
    for (const QString& key : settings_.childKeys()) {
        bool number = false;
        const int value = settings_.value(key).toInt(&number);
        if (number) {
            kept[key.toStdString()] = value;
        }
    }
    // Each beginGroup needs its endGroup before settings_ is used for anything else, or a key such
    // as "view/zoom" would land under "picture/".
    settings_.endGroup();
    const PictureOptions options = ::RestorePictureOptions(kept);
    // Options equal to those in force need no new sampling, so the form and the menu are left
    // alone.
    if (options != form_->Model().Picture) {
        form_->Model().Picture = options;
        form_->ApplyPictureOptions(); // the sample picture, held whole, sampled with them
        pictureMenu_->Sync();
    }
}

void QtMainWindow::StorePictureOptions() {
    settings_.beginGroup(kPictureGroup);
    for (const auto& [key, value] : KeepPictureOptions(form_->Model().Picture)) {
        settings_.setValue(QString::fromStdString(key), value);
    }
    settings_.endGroup();
    settings_.sync();
}

// The stored folder is used only if it still exists and the shared dialog has no file yet; a
// dialog already used keeps its own place.
void QtMainWindow::StartInLastFolder() {
    const QString folder = settings_.value(kLastFolderKey).toString();
    if (!folder.isEmpty() && QFileInfo(folder).isDir() && app_.dialog.FileName.empty()) {
        app_.dialog.InitDir = folder.toStdString();
    }
}

void QtMainWindow::RememberLastFolder() {
    if (app_.dialog.FileName.empty()) {
        return;
    }
    // Taken from the shared dialog's file, not from the picture just opened. For a FileName of
    // "/a/b/c.png" this stores "/a/b".
    const QString folder = QFileInfo(QString::fromStdString(app_.dialog.FileName)).absolutePath();
    if (settings_.value(kLastFolderKey).toString() != folder) {
        settings_.setValue(kLastFolderKey, folder);
        settings_.sync();
    }
}

// The object name is what Action() looks entries up by, so it has to be unique within the window.
// An empty `keys` gives no shortcut.
QAction* QtMainWindow::AddAction(QMenu* menu, const char* name, const QString& text, const QKeySequence& keys,
                                 void (QtMainWindow::*handler)()) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    action->setShortcut(keys);
    connect(action, &QAction::triggered, this, handler);
    return action;
}

void QtMainWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    AddAction(file, "actionOpenPicture", tr("&Open Picture…"), QKeySequence::Open,
              &QtMainWindow::OpenPicture);
    AddAction(file, "actionPastePicture", tr("&Paste Picture"), QKeySequence::Paste,
              &QtMainWindow::PastePicture);
    recentMenu_ = file->addMenu(tr("Open &Recent"));
    recentMenu_->menuAction()->setObjectName("actionOpenRecent");
    connect(recentMenu_, &QMenu::aboutToShow, this, &QtMainWindow::FillRecentMenu);
    FillRecentMenu();
    file->addSeparator();
    AddAction(file, "actionOpenCollection", tr("Open &Collection…"), {}, &QtMainWindow::OpenCollection);
    AddAction(file, "actionSaveCollection", tr("&Save Collection…"), {}, &QtMainWindow::SaveCollection);
    file->addSeparator();
    QAction* quit =
        AddAction(file, "actionQuit", tr("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q), &QtMainWindow::Quit);
    quit->setShortcutContext(Qt::ApplicationShortcut); // from any of the program's windows

    // Access keys of the menus stay clear of the form's own (Alt+C, S, A, P).
    QMenu* convert = menuBar()->addMenu(tr("Con&vert"));
    AddAction(convert, "actionClosest", tr("&Closest Color"), QKeySequence(Qt::CTRL | Qt::Key_1),
              &QtMainWindow::ConvertClosest);
    AddAction(convert, "actionSemiRandom", tr("&Semi-Random (Speckly)"), QKeySequence(Qt::CTRL | Qt::Key_2),
              &QtMainWindow::ConvertSemiRandom);
    convert->addSeparator();
    AddAction(convert, "actionMural", tr("&Mural…"), {}, &QtMainWindow::ShowMural);

    AddPictureMenu();
    AddViewMenu();

    QMenu* window = menuBar()->addMenu(tr("&Window"));
    QAction* designView =
        AddAction(window, "actionDesignView", tr("&Design View"), {}, &QtMainWindow::ShowDesignView);
    // Checked each time the menu opens, because the window may have been closed or a first pattern
    // made since. The condition matches the two branches of ShowDesignView.
    connect(window, &QMenu::aboutToShow, this, [this, designView] {
        designView->setEnabled(app_.designView || app_.module.CurrentPalette != 0);
    });
    AddAction(window, "actionCollection", tr("&Collection"), {}, &QtMainWindow::ShowCollection);
    AddAction(window, "actionPalette", tr("&Palette"), {}, &QtMainWindow::ShowPalette);
    AddAction(window, "actionThanks", tr("&Thanks"), {}, &QtMainWindow::ShowThanks);

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    AddAction(help, "actionGettingStarted", tr("&Getting Started"), QKeySequence::HelpContents,
              &QtMainWindow::ShowGettingStarted);
    AddAction(help, "actionAbout", tr("&About Tessellon"), {}, &QtMainWindow::ShowAbout);
}

void QtMainWindow::AddViewMenu() {
    QMenu* view = menuBar()->addMenu(tr("Vi&ew"));
    QMenu* zoom = view->addMenu(tr("&Zoom"));
    auto* levels = new QActionGroup(this);
    for (const int percent : kZoomPercents) {
        // "&100 %", "1&50 %", "&200 %": a digit of each as its access key.
        const QString text = percent == 150 ? QStringLiteral("1&50 %") : QStringLiteral("&%1 %").arg(percent);
        QAction* level = zoom->addAction(text);
        level->setObjectName(QStringLiteral("actionZoom%1").arg(percent));
        level->setCheckable(true);
        level->setData(percent);
        levels->addAction(level);
        // triggered comes from the user's choice and not from setChecked, so the ticks set in
        // SetZoom do not call it again.
        connect(level, &QAction::triggered, this, [this, percent] { SetZoom(percent); });
        zoomLevels_.push_back(level);
    }
    zoom->addSeparator();
    QAction* in =
        AddAction(zoom, "actionZoomIn", tr("Zoom &In"), QKeySequence::ZoomIn, &QtMainWindow::ZoomInStep);
    // setShortcuts replaces the key given through AddAction, so ZoomIn is listed again beside
    // Ctrl+"=".
    in->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)}); // "+" is Shift+"=" here
    AddAction(zoom, "actionZoomOut", tr("Zoom &Out"), QKeySequence::ZoomOut, &QtMainWindow::ZoomOutStep);
    markBest_ = view->addAction(tr("&Mark the best two"));
    markBest_->setObjectName("actionMarkBest");
    markBest_->setCheckable(true);
    // Unlike the zoom levels this uses toggled, which setChecked emits too.
    connect(markBest_, &QAction::toggled, this, &QtMainWindow::SetMarkBest);
}

void QtMainWindow::ZoomInStep() {
    SetZoom(ZoomIn(form_->Zoom()));
}

void QtMainWindow::ZoomOutStep() {
    SetZoom(ZoomOut(form_->Zoom()));
}

void QtMainWindow::AddPictureMenu() {
    pictureMenu_ = new QtPictureMenu(form_->Model().Picture, this);
    menuBar()->addMenu(pictureMenu_->Menu());
    pictureMenu_->FullPicture = [this] { return form_->HeldFullPicture(); };
    pictureMenu_->OptionsChanged = [this] {
        // When the form turns the change down, the menu is put back. Storing afterwards is right
        // in both cases, as StorePictureOptions writes what the model holds by then.
        if (!form_->ApplyPictureOptions()) {
            pictureMenu_->Sync(); // back to the options still in force
        }
        StorePictureOptions();
    };
    // The other direction: options changed on the form's side bring the menu and the settings into
    // line.
    connect(form_, &frmMain::pictureOptionsChanged, this, [this] {
        pictureMenu_->Sync();
        StorePictureOptions();
    });
}

// Searches all descendants, so actions inside submenus are found. An unknown name gives null,
// which SetZoom does not check for.
QAction* QtMainWindow::Action(const char* name) const {
    return findChild<QAction*>(name);
}

QString QtMainWindow::LastEvent() const {
    return lastEvent_->FullText();
}

void QtMainWindow::ShowEvent(const QString& text) {
    lastEvent_->SetFullText(text);
}

QStringList QtMainWindow::RecentPictures() const {
    return settings_.value(kRecentKey).toStringList();
}

void QtMainWindow::StoreRecent(const std::vector<std::string>& recent) {
    QStringList list;
    for (const std::string& path : recent) {
        list << QString::fromStdString(path);
    }
    settings_.setValue(kRecentKey, list);
    settings_.sync();
    FillRecentMenu(); // an empty list leaves the submenu disabled, so it must not wait to be shown
}

void QtMainWindow::RememberPicture(const QString& path) {
    RememberLastFolder();
    // Stored as an absolute path, so that a file named relative to the current folder can still be
    // found in a later run started elsewhere.
    const QString full = QFileInfo(path).absoluteFilePath();
    StoreRecent(WithRecentPicture(ToStrings(RecentPictures()), full.toStdString()));
    ShowEvent(QString::fromStdString(PictureOpenedText(QFileInfo(path).fileName().toStdString())));
}

void QtMainWindow::FillRecentMenu() {
    // Later, not now: the list is refilled from inside the triggered handler of one of its entries.
    for (QAction* entry : recentMenu_->actions()) {
        recentMenu_->removeAction(entry);
        entry->deleteLater();
    }
    const QStringList recent = RecentPictures();
    for (int i = 0; i < recent.size(); ++i) {
        const QString path = recent[i];
        // 1..9 and 0 as access keys, as far as they go.
        const QString key = i < 9 ? QStringLiteral("&%1 ").arg(i + 1) : QStringLiteral("1&0 ");
        QAction* entry = recentMenu_->addAction(key + QFileInfo(path).fileName());
        entry->setStatusTip(path);
        // The path is captured by value, as the list it comes from ends with this call.
        connect(entry, &QAction::triggered, this, [this, path] { OpenRecentPicture(path); });
    }
    recentMenu_->setEnabled(!recent.isEmpty());
}

// A file that has gone is dropped from the list. `path` belongs to the menu entry whose handler is
// running, and StoreRecent rebuilds that menu; it stays valid for the status text only because
// FillRecentMenu defers deleting the entries.
void QtMainWindow::OpenRecentPicture(const QString& path) {
    if (!QFileInfo::exists(path)) {
        StoreRecent(WithoutRecentPicture(ToStrings(RecentPictures()), path.toStdString()));
        ShowEvent(QString::fromStdString(RecentPictureGoneText(path.toStdString())));
        return;
    }
    form_->TakeHandedInPicture(path.toStdString());
}

void QtMainWindow::OpenHandedInFile(const QString& path) {
    app_.OpenHandedInFile(path);
}

// Looser than dropEvent: any URL is accepted here, while a drop acts only on local files or an
// image.
void QtMainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls() || event->mimeData()->hasImage()) {
        event->acceptProposedAction();
    }
}

// Local files win over image data, as a drag can carry both. Only the first file is opened; an
// image is taken only when no local file came with it.
void QtMainWindow::dropEvent(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    QStringList files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            files << url.toLocalFile();
        }
    }
    if (!files.isEmpty()) {
        event->acceptProposedAction();
        OpenHandedInFile(files.first());
        if (files.size() > 1) {
            // Comes after the opening, so that it replaces any text the opening has already put in
            // the status line.
            ShowEvent(QString::fromStdString(OnlyFirstFileText(static_cast<int>(files.size()))));
        }
    } else if (data->hasImage()) {
        event->acceptProposedAction();
        form_->TakeHandedInPicture(qvariant_cast<QImage>(data->imageData()));
    }
}

// Serves the form's text boxes: a file drag handled here returns true and never reaches the box,
// and its drop goes to this window's dropEvent.
bool QtMainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (PassFileDragToWindow(event, [this](QDropEvent* drop) { dropEvent(drop); })) {
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Sends the form a close event, which AppWindows' filter sees first. If the user refuses there,
// the event comes back ignored and this window stays open; otherwise the filter has already closed
// the secondary windows.
void QtMainWindow::closeEvent(QCloseEvent* event) {
    // The form's own close is the one way out, so whatever it closes or asks happens here too.
    QCloseEvent formClose;
    QCoreApplication::sendEvent(form_, &formClose);
    event->setAccepted(formClose.isAccepted());
    if (formClose.isAccepted()) {
        RememberLastFolder(); // a collection's load or save may have used the dialog last
        // The help pages belong to this window, not to AppWindows, so CloseSecondaryWindows does
        // not reach them. A page never opened or already closed is null, and deleting null does
        // nothing.
        for (QWidget* page : {gettingStarted_.data(), about_.data()}) {
            delete page;
        }
    }
}

// Goes through closeEvent, so unsaved changes can still keep the program open.
void QtMainWindow::Quit() {
    close();
}

void QtMainWindow::OpenPicture() {
    // Opening and pasting are the left and right click on the form's picture, replayed here so
    // that menu and mouse share one intake.
    form_->picTureD_MouseDown(0, Qt::LeftButton);
}

void QtMainWindow::PastePicture() {
    form_->picTureD_MouseDown(0, Qt::RightButton);
}

void QtMainWindow::OpenCollection() {
    // Has to come first: it makes the collection window if there is none, so the pointer used next
    // is not null. SaveCollection relies on the same order.
    app_.ShowCollection();
    app_.collection->cmdLoad_Click();
}

void QtMainWindow::SaveCollection() {
    app_.ShowCollection();
    app_.collection->cmdSave_Click();
}

void QtMainWindow::ConvertClosest() {
    form_->cmdClosest_Click();
}

void QtMainWindow::ConvertSemiRandom() {
    form_->cmdClosestTwo_Click();
}

// An open view is only raised, because RefreshDesignView would start a new history. Without one, a
// CurrentPalette of 0 means there is nothing to show and the call does nothing.
void QtMainWindow::ShowDesignView() {
    if (app_.designView) {
        BringToFront(*app_.designView);
    } else if (app_.module.CurrentPalette != 0) {
        app_.RefreshDesignView();
    }
}

void QtMainWindow::ShowMural() {
    const QImage picture = form_->HeldFullPicture();
    if (picture.isNull()) {
        return; // the error path has said why
    }
    // The options and the stretch setting are passed as they stand at this moment, and AppWindows
    // replaces a mural window already open.
    const MainWindowModel& model = form_->Model();
    app_.ShowMural(picture, model.Picture, model.StretchSmallPictures,
                   form_->HeldPictureName().toStdString());
}

void QtMainWindow::ShowCollection() {
    form_->cmdShowACS_Click();
}

void QtMainWindow::ShowPalette() {
    form_->cmdShowPalette_Click();
}

void QtMainWindow::ShowThanks() {
    form_->cmdThanks_Click();
}

// Keeps at most one window of each page. Closing a page deletes it, which empties the QPointer, so
// the next call makes a fresh one; a page still open is only brought forward.
void QtMainWindow::ShowHelpPage(QPointer<QWidget>& page, QWidget* (*make)(QWidget*)) {
    if (!page) {
        page = make(this);
    }
    BringToFront(*page);
}

void QtMainWindow::ShowGettingStarted() {
    ShowHelpPage(gettingStarted_, MakeGettingStartedPage);
}

void QtMainWindow::ShowAbout() {
    ShowHelpPage(about_, MakeAboutPage);
}
