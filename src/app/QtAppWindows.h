#pragma once
// The one place where the windows are connected. No window includes or calls another: each takes
// only the shared objects it works on and says what it wants of the others through its signals.
// The main window is made by its owner (QtMainWindow, or a test) and handed over with AttachMain;
// the others are made here on first use, destroyed again when the user closes them, and have their
// signals connected once, as they are made. Who asks, and what answers:
//
//   frmMain      patternOpened          RefreshDesignView (the result put into PatternGrid)
//                collectionWanted       ShowCollection
//                paletteViewerWanted    ShowPaletteViewer
//                thanksWanted           ShowThanks
//                its close              ConfirmCollectionSaved (may refuse), CloseSecondaryWindows
//   frmTemplate  addToCollectionWanted  AddCurrentPattern, which lists it in the collection window
//                sheetWanted            the Design View's own sheet window, shown
//                printWanted            that sheet window prints, without being shown for it
//                exportPictureWanted    that sheet window exports the picture, likewise
//                shownChanged           that sheet window, if on the screen, follows the view
//   frmACS       patternOpened          RefreshDesignView (the entry put into PatternGrid)
//                sheetWanted(index)     the collection window's own sheet window, on that entry
//                fileDropped(path)      OpenHandedInFile, as for a drop on the main window
//   frmPalette   showAgainWanted        ShowPaletteViewer (after "Make All Valid")
//   frmMural     patternOpened          RefreshDesignView (the tile put into PatternGrid)
//                collectionChanged      RefreshCollectionList (the last tile added selected)
//
// The one query goes the other way: the Design View reads and writes the main window's options
// through DesignViewOptionsFrame. The Design View's sheet shows what the view showed at its last
// refresh (name, palette, colour set); a collection entry's sheet, the colour set in force.

#include "convert/PictureOptions.h"
#include "dialogs/CdlgEx.h"
#include "dialogs/QtPlatform.h"
#include "state/Module1.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <string>

class frmMain;
class frmTemplate;
class frmACS;
class frmPalette;
class frmThanks;
class frmMural;
class TickMemoryFile;

class AppWindows : public QObject {
    Q_OBJECT
public:
    AppWindows(Module1& module, Platform& platform, CdlgEx& dialog);

    Module1& module;
    Platform& platform;
    CdlgEx& dialog;
    QPointer<frmMain> main;
    QPointer<frmTemplate> designView;
    QPointer<frmACS> collection;
    QPointer<frmPalette> paletteViewer;
    QPointer<frmThanks> thanks;
    QPointer<frmMural> mural;
    // Where the Design View keeps copy along's ticks between runs; none, and they last as long as
    // its window. Set before the Design View is first made.
    TickMemoryFile* copyAlongTicks = nullptr;

    // The main window its owner made: from now on its requests are answered here, and closing it
    // first asks about the collection's unsaved changes, then closes every other window.
    void AttachMain(frmMain& form);

    // The one way into the Design View once a pattern has been put into PatternGrid: a new history,
    // the view laid out from the main window's options, shown in front.
    void RefreshDesignView();
    // A file handed in (dropped, named on the command line): a collection opens in the collection
    // window through its own load, after unsaved changes are offered a save; anything else goes to
    // the main window's picture intake.
    void OpenHandedInFile(const QString& path);
    // "Show &ACS Form": shows the collection window, then rebuilds its list.
    void ShowCollection();
    // The collection changed: its window's list is rebuilt with row `selected` selected and shown;
    // without the window, nothing to do.
    void RefreshCollectionList(int selected);
    // A double click on the Design View's small preview: adds the current pattern to the collection.
    void AddCurrentPattern();
    // "Show &Palette Form": fills the viewer from the tables as they are now and shows it, modeless.
    void ShowPaletteViewer();
    void ShowThanks();
    // "Convert ▸ Mural…": a mural window on `picture` (the main window's, at its own size), sampled
    // as `options` and `stretch` say and named `name`; one already open is replaced.
    void ShowMural(const QImage& picture, const PictureOptions& options, bool stretch,
                   const std::string& name);
    // Closes every window but the main one, asking nothing.
    void CloseSecondaryWindows();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window of each kind, made and connected when there is none.
    frmTemplate& DesignView();
    frmACS& Collection();
};

// Shows `window` above the program's others, with the keyboard in it.
void BringToFront(QWidget& window);
