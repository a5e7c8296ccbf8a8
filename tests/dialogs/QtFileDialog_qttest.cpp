#include "app/QtPlatform.h"
#include "dialogs/CdlgEx.h"

#include <QFile>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr const char* kPictureFilter =
    "All Valid Image Types|*.jpg;*.bmp;*.gif;*.ico|*.jpg|*.jpg|*.bmp|*.bmp|*.gif|*.gif|*.ico|*.ico|All "
    "files|*.*";

void Touch(const QTemporaryDir& dir, const char* name) {
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

TEST(QtFileDialog, ShowsTheFilterPairsInOrderWithTheFirstSelected) {
    CdlgEx dialog("/tmp");
    dialog.Filter = kPictureFilter;
    const FileDialogRequest request = dialog.PrepareFileDialog();
    const QStringList expected = {"All Valid Image Types (*.jpg *.bmp *.gif *.ico)",
                                  "*.jpg (*.jpg)",
                                  "*.bmp (*.bmp)",
                                  "*.gif (*.gif)",
                                  "*.ico (*.ico)",
                                  "All files (*.*)"};
    EXPECT_EQ(QtFilterList(request), expected);
    const auto open = MakeFileDialog(request, QFileDialog::AcceptOpen);
    EXPECT_EQ(open->nameFilters(), expected);
    EXPECT_EQ(open->selectedNameFilter(), expected.first());
    EXPECT_EQ(open->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(open->fileMode(), QFileDialog::ExistingFile);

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

    dialog.FileName = elsewhere.filePath("dog.jpg").toStdString();
    const auto offered = MakeFileDialog(dialog.PrepareFileDialog(), QFileDialog::AcceptSave);
    EXPECT_EQ(offered->directory().absolutePath(), QDir(elsewhere.path()).absolutePath());
    EXPECT_EQ(offered->selectedFiles().value(0), elsewhere.filePath("dog.jpg"));
    EXPECT_TRUE(offered->testOption(QFileDialog::DontConfirmOverwrite));
}

TEST(QtFileDialog, MasksMatchNamesInAnyCase) {
    QTemporaryDir folder;
    for (const char* name : {"PHOTO.JPG", "dog.jpg", "Scan.Bmp", "notes.txt"}) {
        Touch(folder, name);
    }
    CdlgEx dialog(folder.path().toStdString());
    dialog.Filter = kPictureFilter;
    const auto open = MakeFileDialog(dialog.PrepareFileDialog(), QFileDialog::AcceptOpen);
    open->setOption(QFileDialog::DontUseNativeDialog);
    auto* model = open->findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    bool loaded = false;
    QObject::connect(model, &QFileSystemModel::directoryLoaded, [&loaded] { loaded = true; });
    open->show();
    for (int i = 0; i < 500 && !loaded; ++i) {
        QTest::qWait(10);
    }
    ASSERT_TRUE(loaded);
    QStringList shown;
    const QModelIndex root = model->index(folder.path());
    for (int row = 0; row < model->rowCount(root); ++row) {
        const QModelIndex index = model->index(row, 0, root);
        if (!model->isDir(index)) {
            shown << model->fileName(index);
        }
    }
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"PHOTO.JPG", "Scan.Bmp", "dog.jpg"}));
    open->close();
}

} // namespace
