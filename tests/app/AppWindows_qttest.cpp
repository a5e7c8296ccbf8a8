// What one window asks of another arrives there: each request goes from a real click on one window,
// through the wiring in AppWindows, to what the other window shows.
#include "support/AppFixture.h"

#include "../sheet/PdfText.h"
#include "app/frmThanks.h"
#include "collection/CollectionOperations.h"
#include "collection/CollectionTestData.h"
#include "collection/frmACS.h"
#include "design/frmTemplate.h"
#include "palette/frmPalette.h"
#include "sheet/frmSheet.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace collection_test;

// The program with its main window shown and the collection holding `records`, if any.
struct WiredApp {
    explicit WiredApp(const std::vector<PatternRecord>& records = {}) {
        if (!records.empty()) {
            // The records go in before the main window shows, so each window opened later finds
            // them already there.
            ReplaceCollection(f.module, records);
        }
        f.main->show();
    }
    void ClickMain(const std::string& name) {
        QTest::mouseClick(f.main->Control(name), Qt::LeftButton, {}, QPoint(10, 10));
    }
    frmACS& Collection() {
        // The click opens the collection window before it returns, so the pointer can be
        // dereferenced straight away.
        ClickMain("cmdShowACS");
        return *f.app.collection;
    }
    // Needs the collection window open: call Collection() first.
    QListWidget& List() { return *static_cast<QListWidget*>(f.app.collection->Control("lstNames")); }
    void ClickRow(int row) {
        // An item view takes its mouse events on the viewport, and visualItemRect is in viewport
        // coordinates, so the click goes there and not to the list itself.
        QTest::mouseClick(List().viewport(), Qt::LeftButton, {},
                          List().visualItemRect(List().item(row)).center());
    }
    // What the Design View shows in a corner of cell (row, column), clear of its number.
    QRgb DesignCellPixel(int row, int column) {
        // Rows and columns count from 1 and cells lie 14 pixels apart: cell (1, 1) is read at (15,
        // 15) and cell (32, 32) at (449, 449).
        return f.app.designView->grab().toImage().pixel(14 * column + 1, 14 * row + 1);
    }

    AppFixture f;
};

// Brings a packed colour into the form QImage::pixel returns, so that the two compare directly.
QRgb ScreenColor(PackedColor color) {
    const Rgb c = SplitColor(color);
    return qRgb(c.red, c.green, c.blue);
}

TEST(AppWindows, ADoubleClickOnTheDesignViewsPreviewListsThePatternInTheOpenCollectionWindow) {
    WiredApp a({MakeRecord("A", 1)});
    a.Collection();
    // Clicking a result on the main window opens the Design View; this one is the result for
    // palette 4, which the new entry must carry.
    a.ClickMain("picTureD4");
    ASSERT_TRUE(a.f.app.designView);
    ASSERT_EQ(a.List().count(), 1);

    frmTemplate& view = *a.f.app.designView;
    QWidget* preview = view.Control("picTureDT");
    // Sent to the native window rather than to the preview, so Qt itself finds the widget under
    // the point; the position is therefore mapped to the window's coordinates.
    QTest::mouseDClick(view.windowHandle(), Qt::LeftButton, {}, preview->mapTo(&view, QPoint(5, 5)));
    // AcsLast is the index of the last entry, counted from 0: one record gives 0, and the added
    // pattern makes it 1.
    ASSERT_EQ(a.f.module.AcsLast, 1);
    EXPECT_EQ(a.f.module.AcsEntries[1].Palette, 4);
    ASSERT_EQ(a.List().count(), 2);
    // The open list must show the same name the collection itself gives the entry, without being
    // reopened.
    EXPECT_EQ(a.List().item(1)->text().toStdString(), CollectionListNames(a.f.module)[1]);
}

// With no Design View open, each way the collection window opens an entry shows it in a new one.
TEST(AppWindows, TheCollectionOpensTheSelectedEntryInTheDesignView) {
    // One way of opening the selected entry; `what` names it in the failure messages.
    struct Case {
        const char* what;
        std::function<void(WiredApp&)> open;
    };
    const std::vector<Case> cases = {
        {"the Design View button",
         [](WiredApp& a) {
             QTest::mouseClick(a.f.app.collection->Control("cmdDesignView"), Qt::LeftButton);
         }},
        {"a double click on the name",
         [](WiredApp& a) {
             QTest::mouseDClick(a.List().viewport(), Qt::LeftButton, {},
                                a.List().visualItemRect(a.List().item(1)).center());
         }},
        {"a double click on the preview",
         [](WiredApp& a) { QTest::mouseDClick(a.f.app.collection->Control("picACS"), Qt::LeftButton); }},
    };
    for (const Case& c : cases) {
        // A fresh program for each way, so no Design View is left from the one before. The two
        // records differ in palette and colour, so opening the wrong one would show.
        WiredApp a({MakeRecord("A", 1, 3), MakeRecord("B", 9, 7)});
        a.Collection();
        a.ClickRow(1);
        // Selecting a row alone must not open the view, or the step under test would prove
        // nothing.
        ASSERT_FALSE(a.f.app.designView) << c.what;
        c.open(a);
        ASSERT_TRUE(a.f.app.designView) << c.what;
        EXPECT_TRUE(a.f.app.designView->isVisible()) << c.what;
        EXPECT_EQ(static_cast<QComboBox*>(a.f.app.designView->Control("cmbPalette"))->currentText(),
                  "Palette 9")
            << c.what;
        // The first and last cells stand for the whole pattern: both must show colour 7 of palette
        // 9, the values record B was made with.
        EXPECT_EQ(a.DesignCellPixel(1, 1), ScreenColor(a.f.module.PaletteColors(7, 9))) << c.what;
        EXPECT_EQ(a.DesignCellPixel(32, 32), ScreenColor(a.f.module.PaletteColors(7, 9))) << c.what;
    }
}

// A sheet names the colour set chosen on the main window, whichever window it was opened from.
TEST(AppWindows, ASheetNamesTheColourSetOfTheMainWindow) {
    // Each case opens a sheet its own way and returns it, or null when none was opened.
    struct Case {
        const char* what;
        std::function<frmSheet*(WiredApp&)> open;
    };
    const std::vector<Case> cases = {
        {"the Design View's sheet",
         [](WiredApp& a) {
             a.ClickMain("picTureD5");
             QTest::mouseClick(a.f.app.designView->Control("cmdSheet"), Qt::LeftButton, {}, QPoint(5, 5));
             // The sheet is a child of the window that opened it, which tells the two cases apart.
             return a.f.app.designView->findChild<frmSheet*>();
         }},
        {"a collection entry's sheet",
         [](WiredApp& a) {
             a.Collection();
             a.ClickRow(0);
             a.f.app.collection->findChild<QAction*>("mnuSheet")->trigger();
             return a.f.app.collection->findChild<frmSheet*>();
         }},
    };
    for (const Case& c : cases) {
        WiredApp a({MakeRecord("Owl", 5, 2)});
        // Chosen before the sheet is opened, by a click on the main window and not on the sheet's
        // opener.
        a.ClickMain("optOrvane");
        frmSheet* sheet = c.open(a);
        ASSERT_NE(sheet, nullptr) << c.what;
        QTemporaryDir dir;
        // Queued before the click, because saving asks the platform for a file name and takes this
        // answer instead of showing a dialog.
        a.f.platform.saveAnswers.push_back(dir.filePath("sheet.pdf").toStdString());
        QTest::mouseClick(sheet->Control("cmdSavePdf"), Qt::LeftButton, {}, QPoint(5, 5));
        const QString text = PdfText(dir.filePath("sheet.pdf"));
        EXPECT_TRUE(text.contains("Orvane's")) << c.what << ": " << text.left(200).toStdString();
        // The other set's name must be absent too, or a sheet naming both would pass.
        EXPECT_FALSE(text.contains("Vendrick")) << c.what;
    }
}

TEST(AppWindows, ClosingTheMainWindowClosesEveryOtherWindow) {
    WiredApp a; // nothing unsaved: nothing is asked
    a.ClickMain("picTureD2");
    a.ClickMain("cmdShowACS");
    a.ClickMain("cmdShowPalette");
    a.ClickMain("cmdThanks");
    // All four must be open first, otherwise the checks after the close would hold for windows
    // never opened.
    ASSERT_TRUE(a.f.app.designView && a.f.app.collection && a.f.app.paletteViewer && a.f.app.thanks);
    a.f.main->close();
    EXPECT_FALSE(a.f.main->isVisible());
    // The program's pointers must have become empty; a window merely hidden would fail here.
    EXPECT_FALSE(a.f.app.designView);
    EXPECT_FALSE(a.f.app.collection);
    EXPECT_FALSE(a.f.app.paletteViewer);
    EXPECT_FALSE(a.f.app.thanks);
}

} // namespace
