/*
 * Drives the collection window with simulated clicks and keys, and compares its list, name box and
 * preview with the records in the module. CollectionApp fills the module, opens the window and
 * gives the tests short ways to its controls. File dialogs and messages go through the fixture's
 * platform object, where tests queue answers beforehand and read requests and messages afterwards.
 * Many tests check one rule from several sides: the entry shown is the entry selected, and the
 * buttons act on it. One test also exchanges files with the command-line program.
 */
#include "support/AppFixture.h"

#include "CollectionTestData.h"
#include "collection/AcsFile.h"
#include "collection/CollectionOperations.h"
#include "collection/CollectionWindowLayout.h"
#include "collection/PatternPacking.h"
#include "collection/frmACS.h"
#include "design/frmTemplate.h"
#include "widgets/SurfaceWidget.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

// Readable failures: found by argument-dependent lookup, so it lives beside QString.
static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

using namespace collection_test;

// The program with a collection of the given records and the collection window open.
struct CollectionApp {
    // The records go in before the window opens, so that opening it lists them. With no records
    // given, the module stays as the fixture made it.
    explicit CollectionApp(const std::vector<PatternRecord>& records = {}) {
        if (!records.empty()) {
            ReplaceCollection(f.module, records);
        }
        f.app.ShowCollection();
    }
    // Looks the window up at each call, so it still works after the window was closed and opened
    // again. It must not be called while there is none.
    frmACS& Window() { return *f.app.collection; }
    // The cast is unchecked: the control of this name has to be a QListWidget. The same holds for
    // the name box and the buttons below.
    QListWidget& List() { return *static_cast<QListWidget*>(Window().Control("lstNames")); }
    QLineEdit& NameBox() { return *static_cast<QLineEdit*>(Window().Control("txtName")); }
    QPushButton& Button(const char* name) { return *static_cast<QPushButton*>(Window().Control(name)); }
    void Click(const char* name) { QTest::mouseClick(&Button(name), Qt::LeftButton); }
    // The item's rectangle is in viewport coordinates, so the click goes to the viewport and not
    // to the list itself. A failed ASSERT leaves just this helper, and the calling test runs on.
    void ClickRow(int row) {
        QListWidgetItem* item = List().item(row);
        ASSERT_NE(item, nullptr) << "row " << row;
        QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, List().visualItemRect(item).center());
    }
    QStringList Rows() {
        QStringList rows;
        for (int i = 0; i < List().count(); ++i) {
            rows << List().item(i)->text();
        }
        return rows;
    }
    // The preview's pixel for cell (row, col), as it is on the screen.
    QRgb PreviewPixel(int row, int col) {
        // QImage::pixel takes x before y, hence the column first. Cells count from 1 and are one
        // pixel in size, so cell (1, 1) is pixel (1, 1).
        return Window().Control("picACS")->grab().toImage().pixel(col, row);
    }

    // Owns the module, the platform and the program; tests reach through it to set up state and to
    // check what the window did.
    AppFixture f;
};

// Palette and colour have the same number in each record, 2 and 2 for "B", so a row, its palette
// and its preview colour can be told from one another's neighbours by one number.
std::vector<PatternRecord> Abc() {
    return {MakeRecord("A", 1, 1), MakeRecord("B", 2, 2), MakeRecord("C", 3, 3)};
}

// Pads the names to the 16 characters of a stored name, because the list shows them untrimmed.
QStringList PaddedRows(std::initializer_list<const char*> names) {
    QStringList rows;
    for (const char* name : names) {
        rows << QString::fromStdString(Padded(name));
    }
    return rows;
}

QRgb ScreenColor(PackedColor color) {
    const Rgb c = SplitColor(color);
    return qRgb(c.red, c.green, c.blue);
}

TEST(frmACS, HasEveryControlAtItsPlace) {
    CollectionApp a;
    frmACS& w = a.Window();
    EXPECT_EQ(w.windowTitle(), "ACS");
    EXPECT_EQ(w.size(), QSize(452, 383));
    EXPECT_FALSE(w.isModal());
    for (const CollectionControlEntry& entry : CollectionWindowControls()) {
        QWidget* control = w.Control(std::string(entry.name));
        ASSERT_NE(control, nullptr) << entry.name;
        // The layout table's measures are 15 to a pixel, so they are divided before they are
        // compared with the widget's geometry.
        EXPECT_EQ(control->geometry(), QRect(entry.place.left / 15, entry.place.top / 15,
                                             entry.place.width / 15, entry.place.height / 15))
            << entry.name;
    }
    // The ampersand marks the shortcut letter; Qt does not draw it, but text() returns it.
    const std::pair<const char*, const char*> captions[] = {
        {"cmdChangeName", "Change Name"}, {"cmdDesignView", "Design &View"}, {"cmdMoveUp", "Move &Up"},
        {"cmdMoveDown", "Move &Down"},    {"cmdLoad", "&Load ACS"},          {"cmdSave", "&Save ACS"},
        {"cmdRemove", "&Remove Image"},
    };
    for (const auto& [name, caption] : captions) {
        EXPECT_EQ(a.Button(name).text(), caption) << name;
    }
    auto* label = static_cast<QLabel*>(w.Control("Label1"));
    EXPECT_EQ(label->text(), "Name: ");
    // The alignment is a set of flags, so the test asks for the right-hand bit and leaves the
    // vertical one open.
    EXPECT_TRUE(label->alignment() & Qt::AlignRight);
    // No entry is selected yet, so the preview shows its background.
    EXPECT_EQ(a.PreviewPixel(16, 16), ScreenColor(kPreviewBackground));
}

TEST(frmACS, ListsNamesUntrimmedAndShowsTheSelectedOneTrimmedInItsOwnPalette) {
    std::vector<PatternRecord> records = Abc();
    records[1].Name = StoreName("  Caf\xC3\xA9");
    records[1].Palette = 5;
    // With 0x3C in all bytes, odd columns hold colour 3 and even ones 12. Pixel columns 1 and 2
    // therefore show whether the nibbles are drawn in the right order.
    records[1].Bitmap.fill(0x3C);
    CollectionApp a(records);
    // Differs from the record's palette 5, so a preview drawn in the program's current palette
    // would fail. The last check shows that selecting an entry leaves the current palette alone.
    a.f.module.CurrentPalette = 9;
    EXPECT_EQ(a.Rows(), (QStringList{Padded("A").c_str(), QString::fromUtf8("  Caf\xC3\xA9          "),
                                     Padded("C").c_str()}));
    // Filling the list on opening selects nothing.
    EXPECT_EQ(a.Window().SelectedRow(), -1);

    a.ClickRow(1);
    EXPECT_EQ(a.Window().SelectedRow(), 1);
    EXPECT_EQ(a.NameBox().text(), QString::fromUtf8("Caf\xC3\xA9"));
    for (int row = 0; row < 32; ++row) {
        EXPECT_EQ(a.PreviewPixel(1 + row, 1), ScreenColor(a.f.module.PaletteColors(3, 5)))
            << "at row " << row;
        EXPECT_EQ(a.PreviewPixel(1 + row, 2), ScreenColor(a.f.module.PaletteColors(12, 5)))
            << "at row " << row;
    }
    EXPECT_EQ(a.f.module.CurrentPalette, 9);
}

TEST(frmACS, MovesAndRemovalsKeepTheirEntrySelected) {
    struct Case {
        const char* button;
        int selected;
        QStringList after;
        int selectedAfter;
    };
    // A move at either end of the list changes nothing. After a removal the selection stays at the
    // same row, which now holds the next entry, or goes to the new last row: removing row 2 of
    // three selects row 1. With no row selected the buttons do nothing.
    const Case cases[] = {
        {"cmdMoveUp", 1, PaddedRows({"B", "A", "C"}), 0},
        {"cmdMoveDown", 1, PaddedRows({"A", "C", "B"}), 2},
        {"cmdMoveUp", 0, PaddedRows({"A", "B", "C"}), 0},
        {"cmdMoveDown", 2, PaddedRows({"A", "B", "C"}), 2},
        {"cmdRemove", 1, PaddedRows({"A", "C"}), 1},
        {"cmdRemove", 2, PaddedRows({"A", "B"}), 1},
        {"cmdRemove", 0, PaddedRows({"B", "C"}), 0},
        {"cmdMoveUp", -1, PaddedRows({"A", "B", "C"}), -1},
        {"cmdMoveDown", -1, PaddedRows({"A", "B", "C"}), -1},
        {"cmdRemove", -1, PaddedRows({"A", "B", "C"}), -1},
        {"cmdChangeName", -1, PaddedRows({"A", "B", "C"}), -1},
    };
    for (const Case& c : cases) {
        // A new program for each case, because the buttons change the collection.
        CollectionApp a(Abc());
        if (c.selected >= 0) {
            a.ClickRow(c.selected);
        }
        a.Click(c.button);
        const std::string what = std::string(c.button) + " with row " + std::to_string(c.selected);
        EXPECT_EQ(a.Rows(), c.after) << what;
        EXPECT_EQ(a.Window().SelectedRow(), c.selectedAfter) << what;
        if (c.selectedAfter >= 0) {
            // The selected row is shown: its name in the box, its colours in the preview.
            const PatternRecord& entry = a.f.module.AcsEntries[static_cast<std::size_t>(c.selectedAfter)];
            EXPECT_EQ(a.NameBox().text().toStdString(), TrimmedNameText(entry.Name)) << what;
            // The palette number also serves as the colour here, since Abc gives both the same
            // value.
            EXPECT_EQ(a.PreviewPixel(10, 10),
                      ScreenColor(a.f.module.PaletteColors(entry.Palette, entry.Palette)))
                << what;
        }
    }
}

TEST(frmACS, RemovingTheOnlyEntryLeavesItsNameAndPreviewShowing) {
    CollectionApp a({MakeRecord("  only", 4, 6)});
    a.ClickRow(0);
    // The box holds the trimmed "only", and the typed text is added at its end. The removal has no
    // next entry to show, so it leaves both the box and the preview as they are.
    QTest::keyClicks(&a.NameBox(), "typed");
    a.Click("cmdRemove");
    EXPECT_EQ(a.List().count(), 0);
    // AcsLast is the index of the last entry, not a count, so an empty collection has -1.
    EXPECT_EQ(a.f.module.AcsLast, -1);
    EXPECT_EQ(a.NameBox().text(), "onlytyped");
    // The colour comes first and the palette second, the reverse of MakeRecord's order.
    EXPECT_EQ(a.PreviewPixel(5, 5), ScreenColor(a.f.module.PaletteColors(6, 4)));
}

TEST(frmACS, ChangeNameStoresTheBoxCutOrPaddedAndKeepsTheRowSelected) {
    struct Case {
        const char* typed;
        const char* row;
        const char* box;
    };
    // In the last case the row keeps the two leading spaces, while the box shows the stored name
    // trimmed again. An empty box is stored as 16 spaces.
    const Case cases[] = {
        {"", "                ", ""},
        {"twenty characters!!!", "twenty character", "twenty character"},
        {"  \xC3\xA9t\xC3\xA9  ", "  \xC3\xA9t\xC3\xA9           ", "\xC3\xA9t\xC3\xA9"},
    };
    for (const Case& c : cases) {
        CollectionApp a(Abc());
        a.ClickRow(1);
        a.NameBox().selectAll();
        // Empties the box, so that it holds the case's text alone.
        QTest::keyClick(&a.NameBox(), Qt::Key_Backspace);
        a.NameBox().insert(QString::fromUtf8(c.typed)); // typing, but with characters past ASCII
        a.Click("cmdChangeName");
        EXPECT_EQ(a.List().item(1)->text(), QString::fromUtf8(c.row)) << c.typed;
        EXPECT_EQ(a.Window().SelectedRow(), 1) << c.typed;
        EXPECT_EQ(a.NameBox().text(), QString::fromUtf8(c.box)) << c.typed;
    }
}

TEST(frmACS, OpeningAnEntryReplacesThePatternButNotTheUndoCopy) {
    std::vector<PatternRecord> records = Abc();
    records[2].Bitmap[0] = 0x3C;
    CollectionApp a(records);
    // No record holds a 7, so a pattern copied over the undo grid would be noticed.
    a.f.module.UndoGrid.Fill(7);
    const PatternTable undo = a.f.module.UndoGrid;
    // Tells which entry was opened by its palette: A has 1, B has 2 and C has 3. It is still 0
    // while nothing has been opened.
    auto opened = [&](int palette) { return a.f.module.CurrentPalette == palette; };

    a.Click("cmdDesignView"); // nothing selected
    EXPECT_TRUE(opened(0));

    a.ClickRow(2);
    a.Click("cmdDesignView");
    EXPECT_TRUE(opened(3));
    // The first byte 0x3C unpacks to 3 and 12.
    EXPECT_EQ(a.f.module.PatternGrid(1, 1), 3);
    EXPECT_EQ(a.f.module.PatternGrid(1, 2), 12);
    EXPECT_EQ(a.f.module.UndoGrid, undo);

    // A real double click: a click, then the double click at the same place.
    a.ClickRow(0);
    QTest::mouseDClick(a.List().viewport(), Qt::LeftButton, {},
                       a.List().visualItemRect(a.List().item(0)).center());
    EXPECT_TRUE(opened(1));

    a.ClickRow(1);
    // The preview stands for the selected entry, so a double click on it opens B, whose cells are
    // 2.
    QTest::mouseDClick(a.Window().Control("picACS"), Qt::LeftButton);
    EXPECT_TRUE(opened(2));
    EXPECT_EQ(a.f.module.PatternGrid(1, 1), 2);
}

TEST(frmACS, AddingListsTheNewEntryWithTheWindowOpenOrClosed) {
    // The digits expected in the new name agree with these values as the whole part of 9 * value +
    // 1: 0.25 gives 3.25, so 3, and 0.8 gives 8.2, so 8.
    AppFixture f({0.25f, 0.8f, 0.0f, 0.35f, 0.95f});
    f.module.CurrentPalette = 4;
    f.module.PatternGrid.Fill(5);
    // The entry goes into the module even though there is no window to list it; the window shows
    // it when it is opened later.
    f.app.AddCurrentPattern(); // no window yet
    EXPECT_EQ(f.module.AcsLast, 0);
    f.app.ShowCollection();
    auto* list = static_cast<QListWidget*>(f.app.collection->Control("lstNames"));
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "temp 3 8 1 4 9  ");
    // Selects the old entry first, so that finding row 1 selected afterwards shows that the add
    // moved the selection.
    list->setCurrentRow(0);
    f.app.AddCurrentPattern();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(f.app.collection->SelectedRow(), 1); // the entry added
    EXPECT_EQ(f.module.AcsEntries[1].Palette, 4);
    // The entry holds the pattern grid in packed form, beside the palette that was current.
    EXPECT_EQ(f.module.AcsEntries[1].Bitmap, PackPattern(f.module.PatternGrid));
    EXPECT_TRUE(f.platform.messages.isEmpty());
}

TEST(frmACS, AFullCollectionSaysSoAndChangesNothing) {
    // The limit is 32768 entries, so the last index is 32767. One more add must leave both the
    // module and the list as they were.
    CollectionApp a(std::vector<PatternRecord>(kMaxAcsEntries, MakeRecord("n", 1)));
    EXPECT_EQ(a.List().count(), 32768);
    a.f.app.AddCurrentPattern();
    EXPECT_EQ(a.f.platform.messages, QStringList{"The collection is full: it holds 32768 patterns."});
    EXPECT_EQ(a.f.module.AcsLast, 32767);
    EXPECT_EQ(a.List().count(), 32768);
}

TEST(frmACS, LoadAndSaveDisableEachOtherWhileTheirDialogIsOpen) {
    struct Case {
        const char* what;
        const char* button;
        const char* disabled;
        std::string answer; // "" cancels
    };
    TempFolder folder;
    // The length is that of one record, 530 bytes, but the content is nothing but zeros.
    WriteBytes(folder.File("bad.acs"), std::vector<std::uint8_t>(530, 0x00));
    // The order counts: the "load" case reads the saved.acs that the "save" case wrote. The
    // "failed save" case names a folder that is not there.
    const Case cases[] = {
        {"save", "cmdSave", "cmdLoad", folder.File("saved.acs")},
        {"failed save", "cmdSave", "cmdLoad", folder.File("missing/saved.acs")},
        {"cancelled save", "cmdSave", "cmdLoad", ""},
        {"load", "cmdLoad", "cmdSave", folder.File("saved.acs")},
        {"failed load", "cmdLoad", "cmdSave", folder.File("bad.acs")},
        {"cancelled load", "cmdLoad", "cmdSave", ""},
    };
    for (const Case& c : cases) {
        // Queues the answer for the kind of dialog that the button opens.
        CollectionApp a(Abc());
        (std::string(c.button) == "cmdSave" ? a.f.platform.saveAnswers : a.f.platform.openAnswers)
            .push_back(c.answer);
        int dialogs = 0;
        // Runs while the dialog is open, in the middle of the click below, which is the one moment
        // when the other button's state can be seen. It captures by reference, so the counter and
        // the case must outlive the click.
        a.f.platform.duringDialog = [&] {
            ++dialogs;
            EXPECT_FALSE(a.Button(c.disabled).isEnabled()) << c.what;
            EXPECT_TRUE(a.Button(c.button).isEnabled()) << c.what;
        };
        a.Click(c.button);
        // Shows that the checks inside the callback really ran, and ran once.
        EXPECT_EQ(dialogs, 1) << c.what;
        // Both buttons work again whichever way the dialog ended: done, failed or cancelled.
        EXPECT_TRUE(a.Button("cmdLoad").isEnabled()) << c.what;
        EXPECT_TRUE(a.Button("cmdSave").isEnabled()) << c.what;
        const auto& requests =
            std::string(c.button) == "cmdSave" ? a.f.platform.saveRequests : a.f.platform.openRequests;
        ASSERT_EQ(requests.size(), 1u) << c.what;
        EXPECT_EQ(requests[0].filters.size(), 2u) << c.what;
        EXPECT_EQ(requests[0].filters[0].description, "Animal Crossing Simple file (*.acs)") << c.what;
    }
}

TEST(frmACS, AFailedLoadKeepsTheCollectionAndItsSelectedEntryShown) {
    TempFolder folder;
    std::vector<std::uint8_t> bytes =
        SerializeAcs(std::vector<PatternRecord>{MakeRecord("new", 2), MakeRecord("new", 2)});
    // Damages the second record and leaves the first valid, so a load that stored records as it
    // read them would be caught. Offset 400 lies within the packed pattern, and 0x10 gives a
    // right-hand cell of 0.
    bytes[530 + 400] = 0x10;
    WriteBytes(folder.File("bad.acs"), bytes);
    CollectionApp a(Abc());
    a.ClickRow(1);
    a.f.platform.openAnswers = {folder.File("bad.acs")};
    a.Click("cmdLoad");
    EXPECT_EQ(a.f.platform.messages, QStringList{"Not a valid ACS file."});
    EXPECT_EQ(a.Rows(), PaddedRows({"A", "B", "C"}));
    // Neither of the two "new" records got in: there are still three entries, so the last index is
    // 2.
    EXPECT_EQ(a.f.module.AcsLast, 2);
    EXPECT_EQ(a.Window().SelectedRow(), 1);
    EXPECT_EQ(a.NameBox().text(), "B");
    EXPECT_EQ(a.PreviewPixel(3, 3), ScreenColor(a.f.module.PaletteColors(2, 2))); // cleared, then shown
}

TEST(frmACS, ACancelledLoadListsTheCollectionAgainAndKeepsItsEntryShown) {
    CollectionApp a(Abc());
    a.ClickRow(2);
    // Taken before the load, to compare with the preview afterwards.
    const QRgb shown = a.PreviewPixel(3, 3);
    // No answer is queued, which the dialog takes as a cancel.
    a.Click("cmdLoad");
    EXPECT_EQ(a.Rows(), PaddedRows({"A", "B", "C"}));
    EXPECT_EQ(a.Window().SelectedRow(), 2);
    EXPECT_EQ(a.PreviewPixel(3, 3), shown);
    EXPECT_EQ(a.NameBox().text(), "C");
}

TEST(frmACS, SavesAndLoadsBackTheSameEntries) {
    TempFolder folder;
    std::vector<PatternRecord> records = Abc();
    records[0].Name = StoreName("Caf\xC3\xA9");
    CollectionApp a(records);
    a.f.platform.saveAnswers = {folder.File("c.acs")};
    a.Click("cmdSave");
    // Three records of 530 bytes each, with nothing before or after them.
    EXPECT_EQ(ReadBytes(folder.File("c.acs")).size(), 1590u);
    // Puts something else in the collection, so that finding the old records again proves that
    // they came from the file.
    ReplaceCollection(a.f.module, {MakeRecord("other", 9)});
    a.f.platform.openAnswers = {folder.File("c.acs")};
    a.Click("cmdLoad");
    EXPECT_EQ(a.f.module.AcsEntries, records);
    EXPECT_EQ(a.List().item(0)->text(), QString::fromUtf8("Caf\xC3\xA9            "));
    EXPECT_EQ(a.f.dialog.FileName, folder.File("c.acs"));
}

// However the list is rebuilt with entries, one is selected and shown, and the buttons act on it:
// the loaded file's first entry, the entry just added, the entry shown before.
TEST(frmACS, ARebuiltListSelectsTheEntryItShows) {
    TempFolder folder;
    WriteBytes(folder.File("two.acs"),
               SerializeAcs(std::vector<PatternRecord>{MakeRecord("Rose", 7, 4), MakeRecord("Tulip", 8, 5)}));
    struct Case {
        const char* what;
        std::function<void(CollectionApp&)> rebuild;
        int selected;
        QString name;
        int palette;
        int color;
    };
    // Each case rebuilds the list in another way and gives the row, name, palette and colour that
    // must then be shown. An empty name means that the test reads it from the list, as a new
    // entry's name is made up by the program.
    const std::vector<Case> cases = {
        {"Load ACS",
         [&](CollectionApp& a) {
             a.f.platform.openAnswers = {folder.File("two.acs")};
             a.Click("cmdLoad");
         },
         0, "Rose", 7, 4},
        {"a double click on the Design View's small preview",
         [](CollectionApp& a) {
             // The order matters: the click on the main window comes first, because the double
             // click needs the Design View to exist. The entry it adds follows the three of Abc,
             // at row 3.
             a.f.main->show();
             QTest::mouseClick(a.f.main->Control("picTureD6"), Qt::LeftButton, {}, QPoint(10, 10));
             QTest::mouseDClick(a.f.app.designView->Control("picTureDT"), Qt::LeftButton, {}, QPoint(5, 5));
         },
         3, "", 6, 15},
        {"Show ACS Form pressed again",
         [](CollectionApp& a) {
             a.f.main->show();
             QTest::mouseClick(a.f.main->Control("cmdShowACS"), Qt::LeftButton);
         },
         1, "B", 2, 2},
    };
    for (const Case& c : cases) {
        CollectionApp a(Abc());
        // Row 1 is selected before each rebuild, so the first two cases must move the selection
        // and the last must keep it.
        a.ClickRow(1);
        c.rebuild(a);
        EXPECT_EQ(a.Window().SelectedRow(), c.selected) << c.what;
        // The row is padded and the box is not, so the text is trimmed before they are compared.
        const QString name = c.name.isEmpty() ? a.List().item(c.selected)->text().trimmed() : c.name;
        EXPECT_EQ(a.NameBox().text(), name) << c.what;
        EXPECT_EQ(a.PreviewPixel(5, 5), ScreenColor(a.f.module.PaletteColors(c.color, c.palette))) << c.what;
        // The removal tests the selection in earnest: the collection must lose one entry, and it
        // must be the one that was shown.
        const int before = a.f.module.AcsLast;
        a.Click("cmdRemove");
        EXPECT_EQ(a.f.module.AcsLast, before - 1) << c.what;
        // Pads the name to the 16 characters of a list row, since contains compares whole strings.
        EXPECT_FALSE(a.Rows().contains(name.leftJustified(16))) << c.what;
    }
}

// The command-line companion, built beside the tests.
QString CliPath() {
    // Relative to the folder of the test program, so it does not depend on the directory the tests
    // are started from.
    return QCoreApplication::applicationDirPath() + "/../src/tessellon-cli";
}

TEST(frmACS, AFileSavedByTheWindowListsInTheCommandLineAndTheReverse) {
    // Stops with the path in the message if the program has not been built, rather than failing
    // later on a process that never started.
    ASSERT_TRUE(QFileInfo::exists(CliPath())) << CliPath().toStdString();
    TempFolder folder;
    std::vector<PatternRecord> records = Abc();
    records[1].Name = StoreName("\xC3\xA9t\xC3\xA9");
    records[1].Palette = 16;
    records[1].Bitmap[0] = 0x3C;
    CollectionApp a(records);
    a.f.platform.saveAnswers = {folder.File("window.acs")};
    a.Click("cmdSave");

    QProcess list;
    list.start(CliPath(), {"acs", "list", QString::fromStdString(folder.File("window.acs"))});
    ASSERT_TRUE(list.waitForFinished(10000));
    ASSERT_EQ(list.exitCode(), 0) << list.readAllStandardError().toStdString();
    const QJsonArray array = QJsonDocument::fromJson(list.readAllStandardOutput()).array();
    ASSERT_EQ(array.size(), 3);
    const QJsonObject second = array[1].toObject();
    // The command line gives the name untrimmed, like the window's list.
    EXPECT_EQ(second["name"].toString(), QString::fromUtf8("\xC3\xA9t\xC3\xA9             "));
    EXPECT_EQ(second["palette"].toInt(), 16);
    // One hex digit a cell, 1024 in all: 3 and C from the changed first byte, then 1022 times the
    // colour 2 of entry B.
    EXPECT_EQ(second["pattern"].toString(), QString("3C") + QString(1022, '2'));

    QProcess add;
    // 1023 digits F and a final 1 make 1024 cells, so byte 0 is 0xFF and byte 511 is 0xF1. The odd
    // last digit would reveal a shifted or swapped pattern.
    const QString pattern = QString(1023, 'F') + "1";
    add.start(CliPath(), {"acs", "add", QString::fromStdString(folder.File("cli.acs")), "--name",
                          QString::fromUtf8("na\xC3\xAFve"), "--palette", "12", "--pattern", pattern});
    ASSERT_TRUE(add.waitForFinished(10000));
    ASSERT_EQ(add.exitCode(), 0) << add.readAllStandardError().toStdString();
    a.f.platform.openAnswers = {folder.File("cli.acs")};
    a.Click("cmdLoad");
    // A load replaces the collection: the three entries of Abc are gone and the file's single one
    // is at index 0.
    ASSERT_EQ(a.f.module.AcsLast, 0);
    EXPECT_EQ(a.List().item(0)->text(), QString::fromUtf8("na\xC3\xAFve           "));
    EXPECT_EQ(a.f.module.AcsEntries[0].Palette, 12);
    EXPECT_EQ(a.f.module.AcsEntries[0].Bitmap[511], 0xF1);
    EXPECT_EQ(a.f.module.AcsEntries[0].Bitmap[0], 0xFF);
}

TEST(frmACS, TheMainWindowsButtonShowsTheWindowWithItsList) {
    AppFixture f;
    ReplaceCollection(f.module, Abc());
    f.main->show();
    QTest::mouseClick(f.main->Control("cmdShowACS"), Qt::LeftButton);
    // The window exists only after the button was pressed, so this must hold before the pointer is
    // used.
    ASSERT_TRUE(f.app.collection);
    EXPECT_TRUE(f.app.collection->isVisible());
    EXPECT_EQ(static_cast<QListWidget*>(f.app.collection->Control("lstNames"))->count(), 3);
    f.app.collection->close();
    // Closing just schedules the deletion, and no event loop is running here to carry it out, so
    // the pending delete is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(f.app.collection); // destroyed on close; the collection lives on
    EXPECT_EQ(f.module.AcsLast, 2);
}

// Neither a click under the last name nor a Ctrl+click takes the selection away: the name box and
// the preview show the entry the buttons act on.
TEST(frmACS, TheListKeepsAnEntrySelectedWhateverTheUserClicks) {
    struct Case {
        const char* what;
        std::function<void(CollectionApp&)> click;
        int selected;
    };
    const std::vector<Case> cases = {
        {"the blank area under the last name",
         [](CollectionApp& a) {
             // Three row heights below the middle of the last row, where the list has no item.
             const QRect last = a.List().visualItemRect(a.List().item(2));
             QTest::mouseClick(a.List().viewport(), Qt::LeftButton, {},
                               last.center() + QPoint(0, 3 * last.height()));
         },
         1},
        {"Ctrl+click on the selected name",
         [](CollectionApp& a) {
             QTest::mouseClick(a.List().viewport(), Qt::LeftButton, Qt::ControlModifier,
                               a.List().visualItemRect(a.List().item(1)).center());
         },
         1},
        {"Ctrl+click on another name",
         [](CollectionApp& a) {
             QTest::mouseClick(a.List().viewport(), Qt::LeftButton, Qt::ControlModifier,
                               a.List().visualItemRect(a.List().item(2)).center());
         },
         2},
        {"Ctrl+Space on the selected name",
         [](CollectionApp& a) {
             // Keys are handled by the list as if it had the focus, so it is given the focus
             // first.
             a.List().setFocus();
             QTest::keyClick(&a.List(), Qt::Key_Space, Qt::ControlModifier);
         },
         1},
    };
    for (const Case& c : cases) {
        CollectionApp a(Abc());
        a.ClickRow(1);
        ASSERT_EQ(a.Window().SelectedRow(), 1) << c.what;
        c.click(a);
        EXPECT_EQ(a.Window().SelectedRow(), c.selected) << c.what;
        // Rows 0, 1 and 2 are A, B and C, so 'A' + 1 is the name expected for row 1.
        EXPECT_EQ(a.NameBox().text(), QString(QChar('A' + c.selected))) << c.what;
        a.Click("cmdRemove");
        EXPECT_EQ(a.f.module.AcsLast, 1) << c.what; // the shown entry is the one removed
        EXPECT_EQ(a.Rows().size(), 2) << c.what;
        EXPECT_FALSE(
            a.Rows().contains(QString::fromStdString(Padded(std::string(1, char('A' + c.selected))))))
            << c.what;
    }
}

// Reopened, the window selects nothing; no row may look as if it were current.
TEST(frmACS, AReopenedWindowFramesNoRowWhenNothingIsSelected) {
    // Two equal names, so the two rows differ in their pictures only if one of them is marked.
    CollectionApp a({MakeRecord("same", 1), MakeRecord("same", 1)});
    a.f.app.collection->close();
    // Completes the deletion of the first window, so that ShowCollection has to make a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    a.f.app.ShowCollection();
    // A widget has the keyboard focus only in an active window, and without focus a frame around
    // the current row might not be drawn at all.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&a.Window()));
    a.List().setFocus(Qt::TabFocusReason);
    // Lets pending events take effect before the focus is checked and the list is drawn.
    QCoreApplication::processEvents();
    ASSERT_TRUE(a.List().hasFocus());
    EXPECT_EQ(a.Window().SelectedRow(), -1);
    // No selected row is not enough: Qt keeps the current item apart from the selection and can
    // frame it even when it is not selected.
    EXPECT_FALSE(a.List().currentIndex().isValid());
    const QImage list = a.List().viewport()->grab().toImage();
    const QRect row0 = a.List().visualItemRect(a.List().item(0));
    const QRect row1 = a.List().visualItemRect(a.List().item(1));
    EXPECT_EQ(list.copy(row0), list.copy(row1)) << "two rows of the same name look alike";

    // With no current row, the Down key goes to row 0 and selects it.
    QTest::keyClick(&a.List(), Qt::Key_Down); // the keyboard still reaches the first entry
    EXPECT_EQ(a.Window().SelectedRow(), 0);
}

} // namespace
