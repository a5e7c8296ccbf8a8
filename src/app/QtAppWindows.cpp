#include "app/QtAppWindows.h"

#include "app/HandedInFile.h"
#include "app/QtHandedInPlatform.h"
#include "app/QtUnsavedCollection.h"
#include "app/frmMain.h"
#include "app/frmThanks.h"
#include "collection/CollectionOperations.h"
#include "collection/frmACS.h"
#include "design/frmTemplate.h"
#include "mural/frmMural.h"
#include "palette/frmPalette.h"
#include "sheet/frmSheet.h"

#include <QCloseEvent>

namespace {

// A window of `slot`'s kind, made now: destroyed again when the user closes it, which empties the slot.
template <typename Window> Window& Keep(QPointer<Window>& slot, Window* made) {
    made->setAttribute(Qt::WA_DeleteOnClose);
    slot = made;
    return *made;
}

template <typename Window> void CloseNow(QPointer<Window>& slot) {
    if (slot) {
        delete slot.data();
    }
}

// What the Design View's sheet shows: what the view shows, its pattern as it is whenever the sheet
// is drawn. The sheet window is the view's child, so never outlives it.
frmSheet::SourceFunction DesignViewPattern(const Module1& module, const frmTemplate& view) {
    return [&module, &view] { return DesignViewSheetSource(module, view.Model().shown); };
}

// What a collection entry's sheet shows: a copy taken now, in the colour set in force, as the
// entry may move or go while the sheet is open.
frmSheet::SourceFunction CollectionEntry(const Module1& module, int index) {
    const SheetSource entry = CollectionEntrySheetSource(module, module.SetInForce, index);
    return [entry] { return entry; };
}

} // namespace

void BringToFront(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

AppWindows::AppWindows(Module1& module, Platform& platform, CdlgEx& dialog)
    : module(module), platform(platform), dialog(dialog) {}

void AppWindows::AttachMain(frmMain& form) {
    main = &form;
    connect(&form, &frmMain::patternOpened, this, &AppWindows::RefreshDesignView);
    connect(&form, &frmMain::collectionWanted, this, &AppWindows::ShowCollection);
    connect(&form, &frmMain::paletteViewerWanted, this, &AppWindows::ShowPaletteViewer);
    connect(&form, &frmMain::thanksWanted, this, &AppWindows::ShowThanks);
    // Seen before the form's own closeEvent, which only ends the program.
    form.installEventFilter(this);
    // However the form goes, the Design View never outlives the options frame it reads.
    connect(&form, &QObject::destroyed, this, &AppWindows::CloseSecondaryWindows);
}

bool AppWindows::eventFilter(QObject* watched, QEvent* event) {
    if (watched == main && event->type() == QEvent::Close) {
        if (!ConfirmCollectionSaved(*this)) {
            event->ignore();
            return true;
        }
        // The program lives exactly as long as the main window: close the rest.
        CloseSecondaryWindows();
    }
    return QObject::eventFilter(watched, event);
}

frmTemplate& AppWindows::DesignView() {
    if (designView) {
        return *designView;
    }
    frmTemplate& view = Keep(designView, new frmTemplate(module, platform, main.data(), copyAlongTicks));
    connect(&view, &frmTemplate::addToCollectionWanted, this, &AppWindows::AddCurrentPattern);
    // Its sheet window is its own child: printing and exporting use it unshown.
    auto sheet = [this, owner = &view]() -> frmSheet& {
        return frmSheet::For(platform, owner, DesignViewPattern(module, *owner));
    };
    connect(&view, &frmTemplate::sheetWanted, this, [sheet] { BringToFront(sheet()); });
    connect(&view, &frmTemplate::printWanted, this, [sheet] { sheet().cmdPrint_Click(); });
    connect(&view, &frmTemplate::exportPictureWanted, this, [sheet] { sheet().cmdExportPicture_Click(); });
    connect(&view, &frmTemplate::shownChanged, this, [owner = &view] {
        if (frmSheet* shown = frmSheet::Of(owner)) {
            shown->FollowShownPattern();
        }
    });
    return view;
}

frmACS& AppWindows::Collection() {
    if (collection) {
        return *collection;
    }
    frmACS& window = Keep(collection, new frmACS(module, platform, dialog));
    connect(&window, &frmACS::patternOpened, this, &AppWindows::RefreshDesignView);
    connect(&window, &frmACS::fileDropped, this, &AppWindows::OpenHandedInFile);
    connect(&window, &frmACS::sheetWanted, this, [this, owner = &window](int index) {
        BringToFront(frmSheet::For(platform, owner, CollectionEntry(module, index)));
    });
    return window;
}

void AppWindows::RefreshDesignView() {
    frmTemplate& view = DesignView();
    view.ShowNewPattern();
    // A pattern sent here from another window is what the user wants to see next.
    BringToFront(view);
}

void AppWindows::OpenHandedInFile(const QString& path) {
    if (KindOfHandedInFile(path.toStdString()) == HandedInKind::Collection) {
        // Loading replaces the collection: unsaved changes are offered a save first.
        if (!ConfirmCollectionSaved(*this, kSaveBeforeOpeningQuestion)) {
            return;
        }
        ShowCollection();
        QtHandedInPlatform handedIn(platform, path.toStdString());
        collection->LoadFrom(handedIn);
        return;
    }
    if (main) {
        main->TakeHandedInPicture(path.toStdString());
    }
}

void AppWindows::ShowCollection() {
    BringToFront(Collection());
    RefreshCollectionList(collection->SelectedRow()); // the entry shown stays selected
}

void AppWindows::RefreshCollectionList(int selected) {
    if (collection) {
        collection->RefreshList(selected);
    }
}

void AppWindows::AddCurrentPattern() {
    if (!AddCurrentPatternToCollection(module)) {
        platform.ShowMessage(kCollectionFull);
        return;
    }
    RefreshCollectionList(module.AcsLast); // the entry just added
}

void AppWindows::ShowPaletteViewer() {
    if (!paletteViewer) {
        frmPalette& viewer = Keep(paletteViewer, new frmPalette(module, module.ColorValid));
        connect(&viewer, &frmPalette::showAgainWanted, this, &AppWindows::ShowPaletteViewer);
    }
    paletteViewer->ShowColors();
    BringToFront(*paletteViewer);
}

void AppWindows::ShowThanks() {
    if (!thanks) {
        Keep(thanks, new frmThanks());
    }
    thanks->show();
    thanks->raise();
}

void AppWindows::ShowMural(const QImage& picture, const PictureOptions& options, bool stretch,
                           const std::string& name) {
    CloseNow(mural);
    frmMural& window =
        Keep(mural, new frmMural(module, platform, picture, options, stretch, module.SetInForce, name));
    connect(&window, &frmMural::patternOpened, this, &AppWindows::RefreshDesignView);
    // The list shows the last tile added, as it shows a pattern just added.
    connect(&window, &frmMural::collectionChanged, this, [this] { RefreshCollectionList(module.AcsLast); });
    BringToFront(window);
}

void AppWindows::CloseSecondaryWindows() {
    CloseNow(mural);
    CloseNow(designView);
    CloseNow(collection);
    CloseNow(paletteViewer);
    CloseNow(thanks);
}
