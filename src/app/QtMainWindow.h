#pragma once
// The main window as the desktop sees it: today's form as the central widget (every control at its
// place, measured from the form's corner), with a menu bar, a status line, drag and drop and the
// recent pictures. Every menu action calls the handler of the control it stands for.

#include "app/frmMain.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <vector>

class AppWindows;
class ElidedLabelWidget;
class QMenu;
class QtPictureMenu;
class QSettings;

class QtMainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `settings` keeps the recent pictures, the dialog's last folder, the view and the picture
    // options between runs.
    QtMainWindow(AppWindows& app, std::unique_ptr<RandomSource> random, QSettings& settings);

    frmMain& Form() const { return *form_; }
    // A menu action by its object name ("actionOpenPicture", "actionQuit"...).
    QAction* Action(const char* name) const;
    // What just happened, as the status line says it.
    QString LastEvent() const;
    // The recent pictures, newest first.
    QStringList RecentPictures() const;

    // A file handed in (dropped, named on the command line): a collection opens in the collection
    // window through its own load, anything else goes to the picture intake.
    void OpenHandedInFile(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildMenus();
    // "View": the zoom and "Mark the best two", both kept between runs.
    void AddViewMenu();
    void RestoreView();
    void SetZoom(int percent);
    void ZoomInStep();
    void ZoomOutStep();
    void SetMarkBest(bool on);
    // The picture options are kept between runs, as they change.
    void RestorePictureOptions();
    void StorePictureOptions();
    // The open dialog of a new run starts in the folder the last run's dialog ended in.
    void StartInLastFolder();
    void RememberLastFolder();
    // The "Picture" menu's place: after "Convert", before "Window".
    void AddPictureMenu();
    void FillRecentMenu();
    void OpenRecentPicture(const QString& path);
    void RememberPicture(const QString& path);
    void StoreRecent(const std::vector<std::string>& recent);
    void ShowDesignView();
    void ShowHelpPage(QPointer<QWidget>& page, QWidget* (*make)(QWidget*));
    void ShowEvent(const QString& text);
    QAction* AddAction(QMenu* menu, const char* name, const QString& text, const QKeySequence& keys,
                       void (QtMainWindow::*handler)());

    // The menu's actions, each calling its control's handler.
    void OpenPicture();
    void PastePicture();
    void OpenCollection();
    void SaveCollection();
    void Quit();
    void ConvertClosest();
    void ConvertSemiRandom();
    void ShowMural();
    void ShowCollection();
    void ShowPalette();
    void ShowThanks();
    void ShowGettingStarted();
    void ShowAbout();

    AppWindows& app_;
    QSettings& settings_;
    frmMain* form_ = nullptr;
    ElidedLabelWidget* lastEvent_ = nullptr;
    QtPictureMenu* pictureMenu_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    std::vector<QAction*> zoomLevels_;
    QAction* markBest_ = nullptr;
    QPointer<QWidget> gettingStarted_;
    QPointer<QWidget> about_;
};
