/*
 * Checks that the choices made on a CdlgEx carry over into a real QFileDialog. A test fills in a
 * CdlgEx, turns it into a FileDialogRequest with PrepareFileDialog and passes that to
 * MakeFileDialog, then either questions the result directly or shows it and reads its file list.
 * The listing tests put real files in temporary folders with Touch and read them back through
 * ShownFiles, which has to run the event loop because folders load in the background. The
 * application font and the settings path belong to the whole process, so the last test sets both
 * before it makes a dialog.
 */
#include "dialogs/CdlgEx.h"
#include "dialogs/QtPlatform.h"

#include <QApplication>
#include <QFile>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Descriptions and masks alternate between the bars, so this text holds six pairs. FilterIndex
// counts pairs, not pieces: 1 is the image types and 6 is "All files".
constexpr const char* kPictureFilter =
    "All Valid Image Types|*.jpg;*.bmp;*.gif;*.ico|*.jpg|*.jpg|*.bmp|*.bmp|*.gif|*.gif|*.ico|*.ico|All "
    "files|*.*";

// The ASSERT needs a function returning void, and on failure it leaves only this helper, not the
// test that called it. The file is closed, and its one byte written out, when `file` goes out of
// scope.
void Touch(const QTemporaryDir& dir, const char* name) {
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

TEST(QtFileDialog, ShowsTheFilterPairsInOrderWithTheFirstSelected) {
    CdlgEx dialog("/tmp");
    dialog.Filter = kPictureFilter;
    const FileDialogRequest request = dialog.PrepareFileDialog();
    // Masks are added only where the description does not show them; "*.*" is every file.
    const QStringList expected = {"All Valid Image Types (*.jpg *.bmp *.gif *.ico)",
                                  "*.jpg",
                                  "*.bmp",
                                  "*.gif",
                                  "*.ico",
                                  "All files (*)"};
    EXPECT_EQ(QtFilterList(request), expected);
    const auto open = MakeFileDialog(request, QFileDialog::AcceptOpen);
    EXPECT_EQ(open->nameFilters(), expected);
    EXPECT_EQ(open->selectedNameFilter(), expected.first());
    EXPECT_EQ(open->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(open->fileMode(), QFileDialog::ExistingFile);

    // FilterIndex counts from 1 while the expected list counts from 0, so 3 selects expected[2],
    // "*.bmp".
    dialog.FilterIndex = 3;
    EXPECT_EQ(MakeFileDialog(dialog.PrepareFileDialog(), QFileDialog::AcceptSave)->selectedNameFilter(),
              expected[2]);
}

TEST(QtFileDialog, StartsInTheFolderOfTheOfferedFileOrTheProgramsFolder) {
    QTemporaryDir start;
    QTemporaryDir elsewhere;
    Touch(elsewhere, "dog.jpg");
    CdlgEx dialog(start.path().toStdString());
    EXPECT_EQ(MakeFileDialog(dialog.PrepareFileDialog(), QFileDialog::AcceptOpen)->directory().absolutePath(),
              QDir(start.path()).absolutePath());

    // A full path in FileName overrides the start folder: the dialog opens in that file's folder
    // with the file already selected.
    dialog.FileName = elsewhere.filePath("dog.jpg").toStdString();
    const auto offered = MakeFileDialog(dialog.PrepareFileDialog(), QFileDialog::AcceptSave);
    EXPECT_EQ(offered->directory().absolutePath(), QDir(elsewhere.path()).absolutePath());
    EXPECT_EQ(offered->selectedFiles().value(0), elsewhere.filePath("dog.jpg"));
    EXPECT_TRUE(offered->testOption(QFileDialog::DontConfirmOverwrite));
}

// The files (not folders) a dialog lists once its folder is read.
QStringList ShownFiles(QFileDialog& open, const QString& folder) {
    // This must come before the search for the model: only Qt's own dialog has the child widgets
    // and the QFileSystemModel that are read here, and a native one would leave nothing to find.
    open.setOption(QFileDialog::DontUseNativeDialog);
    auto* model = open.findChild<QFileSystemModel*>();
    EXPECT_NE(model, nullptr);
    if (model == nullptr) {
        return {};
    }
    // The model reads folders on a thread of its own, the parents of this one among them: only the
    // signal for this folder says that its files are in.
    bool loaded = false;
    // Paths are compared as QDir objects, so a trailing separator or a similar difference in
    // spelling does not hide a match. Once set, the flag stays set when other folders report
    // later.
    QObject::connect(model, &QFileSystemModel::directoryLoaded, [&loaded, &folder](const QString& path) {
        loaded = loaded || QDir(path) == QDir(folder);
    });
    open.show();
    // Waits at most about ten seconds (1000 times 10 ms). qWait runs the event loop, without which
    // the model's signal would not be delivered here.
    for (int i = 0; i < 1000 && !loaded; ++i) {
        QTest::qWait(10);
    }
    EXPECT_TRUE(loaded);
    QStringList shown;
    const QModelIndex root = model->index(folder);
    // Names the current filter rejects are not rows of the model at all, so counting rows under
    // the folder gives what the user sees.
    for (int row = 0; row < model->rowCount(root); ++row) {
        const QModelIndex index = model->index(row, 0, root);
        if (!model->isDir(index)) {
            shown << model->fileName(index);
        }
    }
    // The sort goes by character code, capitals first, so callers must list "Scan.Bmp" before
    // "dog.jpg".
    shown.sort();
    return shown;
}

// No FilterIndex is set, so the first pair applies. Its masks are in lower case, yet "PHOTO.JPG"
// and "Scan.Bmp" must be listed, while "notes.txt" must not.
TEST(QtFileDialog, MasksMatchNamesInAnyCase) {
    QTemporaryDir folder;
    for (const char* name : {"PHOTO.JPG", "dog.jpg", "Scan.Bmp", "notes.txt"}) {
        Touch(folder, name);
    }
    CdlgEx dialog(folder.path().toStdString());
    dialog.Filter = kPictureFilter;
    const auto open = MakeFileDialog(dialog.PrepareFileDialog(), QFileDialog::AcceptOpen);
    EXPECT_EQ(ShownFiles(*open, folder.path()), (QStringList{"PHOTO.JPG", "Scan.Bmp", "dog.jpg"}));
    open->close();
}

// "All files" is every file, names without a dot among them, in each of the program's dialogs.
TEST(QtFileDialog, AllFilesShowsEveryFile) {
    QTemporaryDir folder;
    for (const char* name : {"README", "dog.jpg", "mine.acs", "notes.txt"}) {
        Touch(folder, name);
    }
    struct Case {
        const char* filter;
        int allFilesIndex;
    };
    // The index is that of the "All files" pair in each filter: sixth of six, and second of two.
    for (const Case& c :
         {Case{kPictureFilter, 6}, Case{"Animal Crossing Simple file (*.acs)|*.acs|All files|*.*", 2}}) {
        CdlgEx dialog(folder.path().toStdString());
        dialog.Filter = c.filter;
        dialog.FilterIndex = c.allFilesIndex;
        // Both modes are tried because the file list has to be the same whether the user is
        // opening or saving.
        for (const QFileDialog::AcceptMode mode : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave}) {
            const auto shown = MakeFileDialog(dialog.PrepareFileDialog(), mode);
            EXPECT_EQ(ShownFiles(*shown, folder.path()),
                      (QStringList{"README", "dog.jpg", "mine.acs", "notes.txt"}))
                << c.filter;
            shown->close();
        }
    }
    CdlgEx acs(folder.path().toStdString());
    acs.Filter = "Animal Crossing Simple file (*.acs)|*.acs|All files|*.*";
    EXPECT_EQ(QtFilterList(acs.PrepareFileDialog()),
              (QStringList{"Animal Crossing Simple file (*.acs)", "All files (*)"}));
}

// At the program's own small font, nothing in the file list or the places beside it is cut short,
// whatever widths an earlier dialog left in the settings the dialogs share.
TEST(QtFileDialog, NoColumnIsCutAtTheProgramsFont) {
    // Static, so that the folder outlasts this test: the path set on the next line stays in force
    // for the rest of the process. It affects only QSettings objects made afterwards, hence its
    // place ahead of every dialog here.
    static QTemporaryDir settings; // the dialogs' own settings, away from the user's
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QTemporaryDir folder;
    for (const char* name : {"README", "dog.jpg", "mine.acs", "notes.txt", "scan.bmp"}) {
        Touch(folder, name);
    }
    QFont small("Liberation Sans");
    small.setPixelSize(10);
    const QFont before = QApplication::font();
    QApplication::setFont(small);
    CdlgEx dialog(folder.path().toStdString());
    dialog.Filter = kPictureFilter;
    dialog.FilterIndex = 6;
    {
        // Stands for a dialog used earlier, with each column squeezed to 40 pixels. The inner
        // block matters: the widths are saved when this dialog is destroyed, which must happen
        // before the next one is made and reads them.
        QFileDialog earlier(nullptr, {}, folder.path());
        earlier.setOption(QFileDialog::DontUseNativeDialog);
        auto* header = earlier.findChild<QTreeView*>("treeView")->header();
        for (int column = 0; column < header->count(); ++column) {
            header->resizeSection(column, 40);
        }
    } // closing it keeps its widths for the next dialog
    const auto open = MakeFileDialog(dialog.PrepareFileDialog(), QFileDialog::AcceptOpen);
    // The sixth filter is "All files", so all five files count, "README" and "notes.txt" included.
    ASSERT_EQ(ShownFiles(*open, folder.path()).size(), 5);
    auto* view = open->findChild<QTreeView*>("treeView");
    ASSERT_NE(view, nullptr);
    // Lets pending layout and resize events run, so that the widths measured below are the final
    // ones.
    QCoreApplication::processEvents();
    int checked = 0;
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row) {
        // Starts at 1, which leaves the name column out of the check. Each other cell must be at
        // least as wide as its own size hint.
        for (int column = 1; column < view->model()->columnCount(root); ++column) {
            const QModelIndex index = view->model()->index(row, column, root);
            EXPECT_GE(view->visualRect(index).width(), view->sizeHintForIndex(index).width())
                << "row " << row << " column " << column << ": " << index.data().toString().toStdString();
            ++checked;
        }
    }
    // Five rows by three columns. Without this count an empty view would pass, since the loops
    // would compare nothing.
    EXPECT_EQ(checked, 15);

    auto* places = open->findChild<QListView*>("sidebar");
    ASSERT_NE(places, nullptr);
    // The viewport is measured, not the whole widget, since frame and scroll bar take room the
    // text cannot use.
    EXPECT_GE(places->viewport()->width(), places->sizeHintForColumn(0));
    open->close();
    QApplication::setFont(before);
}

} // namespace
