#pragma once
// The one place where the windows meet. No window includes or calls another: each takes only the
// shared objects it works on and says what it wants of the others through its signals. This class
// makes the windows other than the main one on first use (destroyed again when the user closes
// them), connects their signals once as it makes them, and answers them:
//
//   frmMain      patternOpened          the Design View shows PatternGrid with a new history
//                collectionWanted       ShowCollection
//                paletteViewerWanted    ShowPaletteViewer
//                thanksWanted           ShowThanks
//                its close              asks about unsaved changes (may refuse), closes the rest
//   frmTemplate  addToCollectionWanted  AddCurrentPattern, then the collection's list again
//                sheetWanted, printWanted, exportPictureWanted
//                                       the Design View's own sheet window, shown or used
//   frmACS       patternOpened          as the main window's
//                sheetWanted(index)     the collection's sheet window on that entry
//
// The Design View reads and writes the main window's options through DesignViewOptionsFrame; a
// sheet takes its colour set's name from the main window's model.

#include "dialogs/CdlgEx.h"
#include "dialogs/QtPlatform.h"
#include "state/Module1.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

class frmMain;
class frmTemplate;
class frmACS;
class frmPalette;
class frmThanks;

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

    // The main window its owner made: from now on its requests are answered here, and closing it
    // first asks about the collection's unsaved changes, then closes every other window.
    void AttachMain(frmMain& form);

    // The one way into the Design View once a pattern has been put into PatternGrid: a new history,
    // the view laid out from the main window's options, shown in front.
    void RefreshDesignView();
    // "Show &ACS Form": shows the collection window, then rebuilds its list.
    void ShowCollection();
    // The collection changed: its window's list is rebuilt; without the window, nothing to do.
    void RefreshCollectionList();
    // A double click on the Design View's small preview: adds the current pattern to the collection.
    void AddCurrentPattern();
    // "Show &Palette Form": fills the viewer from the tables as they are now and shows it, modeless.
    void ShowPaletteViewer();
    void ShowThanks();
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
