/*
 * Drives the sheet window from outside, by simulated clicks and keys, and judges it largely by the
 * files it writes. SheetApp opens the Design View on a conversion result, NamedPatternApp on a
 * named collection entry, and the collection tests start from a plain AppFixture. The scripted
 * platform takes the place of the dialogs: a test queues an answer in saveAnswers or printAnswers
 * before the action that asks, and a dialog that finds no answer counts as cancelled but is still
 * recorded. Saved files are then read back as text, as an image or through pdfinfo.
 */
#include "support/AppFixture.h"

#include "PdfText.h"

#include "collection/CollectionOperations.h"
#include "collection/PatternName.h"
#include "collection/PatternPacking.h"
#include "collection/frmACS.h"
#include "design/CellGridWidget.h"
#include "design/frmTemplate.h"
#include "sheet/frmSheet.h"
#include "types/Windows1252.h"

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The program with the Design View opened on preview 5 and a cell of colour 9 in it.
struct SheetApp {
    // The main window is shown first so that it can take the click, and the click on picTureD5 is
    // what makes f.app.designView exist. The 9 is then written straight into the module, not
    // painted, so the sheet has to read the grid itself to find it.
    SheetApp() {
        f.main->show();
        QTest::mouseClick(f.main->Control("picTureD5"), Qt::LeftButton, {}, QPoint(10, 10));
        f.module.PatternGrid(1, 1) = 9;
    }
    frmTemplate& View() { return *f.app.designView; }
    // Looks the window up on each call, so it gives null before the sheet is first opened and
    // again once it is deleted. Control and Click go through it and need a sheet that exists
    // already.
    frmSheet* Sheet() { return View().findChild<frmSheet*>(); }
    QWidget* Control(const char* name) { return Sheet()->Control(name); }
    void Click(const char* name) { QTest::mouseClick(Control(name), Qt::LeftButton, {}, QPoint(5, 5)); }
    std::string File(const char* name) { return dir.filePath(name).toStdString(); }

    // Members are destroyed in reverse order: dir goes first, taking its files with it, then f
    // closes the windows.
    AppFixture f;
    QTemporaryDir dir;
};

TEST(frmSheet, TheDesignViewsSheetButtonOpensTheSheetOfItsPattern) {
    SheetApp a;
    QWidget* button = a.View().Control("cmdSheet");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(static_cast<QPushButton*>(button)->text(), "&Sheet\u2026");
    EXPECT_EQ(button->x(), a.View().Control("cmdToACC")->x());
    EXPECT_GT(button->y(), a.View().Control("cmdToACC")->geometry().bottom());
    EXPECT_EQ(a.Sheet(), nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_NE(a.Sheet(), nullptr);
    EXPECT_TRUE(a.Sheet()->isVisible());
    EXPECT_FALSE(a.Sheet()->isModal());
    EXPECT_FALSE(static_cast<QLabel*>(a.Control("lblPreview"))->pixmap().isNull());
    // A second click brings the same window back.
    frmSheet* first = a.Sheet();
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    // The children are counted as well as the pointers compared, since findChild gives a single
    // match and would not show a second window beside it.
    EXPECT_EQ(a.View().findChildren<frmSheet*>().size(), 1);
    EXPECT_EQ(a.Sheet(), first);
    // The Design View's own refresh hides and shows it; the sheet window stays.
    QTest::mouseClick(a.View().Control("cmdRefresh"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(a.Sheet()->isVisible());

    // In colour, faint unused colours, Letter: saved as PDF where the scripted dialog says.
    a.Click("optColour");
    a.Click("optLetter");
    EXPECT_EQ(a.Sheet()->Model().sheet.style, SheetStyle::Colour);
    EXPECT_EQ(a.Sheet()->Model().sheet.paper, SheetPaper::Letter);
    a.f.platform.saveAnswers.push_back(a.File("mine")); // the extension is added
    a.Click("cmdSavePdf");
    ASSERT_EQ(a.f.platform.saveRequests.size(), 1u);
    EXPECT_EQ(a.f.platform.saveRequests[0].initialFileName, "Untitled.pdf");
    EXPECT_EQ(a.f.platform.saveRequests[0].filters[0].masks, std::vector<std::string>{"*.pdf"});
    const QString text = PdfText(QString::fromStdString(a.File("mine.pdf")));
    EXPECT_TRUE(text.contains("Untitled")) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains("Palette 5")) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains("2 colours")) << "colour 15 and the cell of colour 9";
    EXPECT_TRUE(a.f.platform.messages.isEmpty());
    EXPECT_EQ(static_cast<QLabel*>(a.Control("lblStatus"))->text(), "Saved mine.pdf");
    // The next dialog starts where this file went.
    a.Click("cmdSavePng");
    // The queue is empty by now, so this second dialog is cancelled; its request is recorded all
    // the same, and that is where the folder is read.
    EXPECT_EQ(a.f.platform.saveRequests.back().initialFolder, a.dir.path().toStdString());
}

TEST(frmSheet, SavesAPngAtTheChosenResolutionAndExportsThePicture) {
    SheetApp a;
    QTest::mouseClick(a.View().Control("cmdSheet"), Qt::LeftButton, {}, QPoint(5, 5));
    a.Sheet()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(a.Sheet()));
    a.Click("optA4");
    auto* dpi = static_cast<QSpinBox*>(a.Control("txtDpi"));
    EXPECT_EQ(dpi->value(), 300);
    // At 72 dots per inch one pixel is one point, so A4, about 595.28 x 841.89 points, comes out
    // as 595 x 842 pixels.
    dpi->setValue(72);
    a.f.platform.saveAnswers.push_back(a.File("sheet.png"));
    a.Click("cmdSavePng");
    const QImage sheet(QString::fromStdString(a.File("sheet.png")));
    EXPECT_EQ(sheet.size(), QSize(595, 842));

    // The grid needs an enlarged picture.
    auto* scale = static_cast<QSpinBox*>(a.Control("txtScale"));
    auto* grid = static_cast<QCheckBox*>(a.Control("chkGrid"));
    EXPECT_EQ(scale->value(), 8);
    // The check follows setValue directly, so the grid box has to be switched off by the change
    // itself and not by some later event.
    scale->setValue(1);
    EXPECT_FALSE(grid->isEnabled());
    scale->setValue(4);
    EXPECT_TRUE(grid->isEnabled());
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(5, 5));
    a.f.platform.saveAnswers.push_back(a.File("p.png"));
    a.Click("cmdExportPicture");
    EXPECT_EQ(a.f.platform.saveRequests.back().initialFileName, "Untitled 4x.png");
    const QImage picture(QString::fromStdString(a.File("p.png")));
    // With the grid, a line one pixel wide stands before each cell and one after the last: 32
    // cells x 4 pixels + 33 lines = 161.
    ASSERT_EQ(picture.size(), QSize(161, 161));
    const Rgb nine = SplitColor(a.f.module.PaletteColors(9, 5));
    // Pixel 0 is a line, so cell (1, 1) covers pixels 1 to 4 and (2, 2) lies inside it, in colour
    // 9 of palette 5. Pixel (0, 0) is the corner where the first two grid lines meet.
    EXPECT_EQ(picture.pixelColor(2, 2), QColor(nine.red, nine.green, nine.blue));
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(64, 64, 64));

    // A file that cannot be written says so; nothing is written on a cancel.
    a.f.platform.saveAnswers.push_back(a.File("no/such/folder/p.png"));
    a.Click("cmdExportPicture");
    // Stops the test on a mismatch, because messages[0] is read next.
    ASSERT_EQ(a.f.platform.messages.size(), 1);
    EXPECT_TRUE(a.f.platform.messages[0].startsWith("Could not write"))
        << a.f.platform.messages[0].toStdString();
    // Counting the requests shows that the dialog was really asked for, so the unchanged message
    // count below means a silent cancel and not a click that did nothing.
    const std::size_t asked = a.f.platform.saveRequests.size();
    a.Click("cmdSavePdf"); // no answer left: cancel
    EXPECT_EQ(a.f.platform.saveRequests.size(), asked + 1);
    EXPECT_EQ(a.f.platform.messages.size(), 1);

    QTest::keyClick(a.Sheet(), Qt::Key_Escape); // closes the window
    // A window closed with deferred deletion lives on until an event loop deals with it, and none
    // runs here. This sends the pending deletions for all objects, after which the lookup finds no
    // sheet.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(a.Sheet(), nullptr);
}

TEST(frmSheet, CtrlPPrintsAndCtrlEExportsFromTheDesignView) {
    SheetApp a;
    a.View().activateWindow(); // shortcuts belong to the active window
    ASSERT_TRUE(QTest::qWaitForWindowActive(&a.View()));
    a.f.platform.printAnswers.push_back(a.File("printed.pdf"));
    QTest::keyClick(&a.View(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(a.f.platform.printDialogs, 1);
    // The shortcut creates the sheet window, whose model holds the paper and the status read
    // below, without showing it.
    ASSERT_NE(a.Sheet(), nullptr);
    EXPECT_FALSE(a.Sheet()->isVisible()); // printing needs no window of its own
    EXPECT_TRUE(PdfText(QString::fromStdString(a.File("printed.pdf"))).contains("Palette 5"));
    EXPECT_EQ(a.Sheet()->Model().status, "Sent to the printer: saved as " + a.File("printed.pdf"));
    QProcess info;
    // The pdfinfo program has to be installed where it can be found: if it cannot start or takes
    // over 30 seconds, waitForFinished gives false and the test stops.
    info.start("pdfinfo", {QString::fromStdString(a.File("printed.pdf"))});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString page = QString::fromUtf8(info.readAllStandardOutput());
    // No paper is chosen in this test, so the expected size is taken from the model and the check
    // holds whether it starts with A4 or with Letter, which is 8.5 x 11 inches or 612 x 792
    // points.
    const bool a4 = a.Sheet()->Model().sheet.paper == SheetPaper::A4;
    EXPECT_TRUE(page.contains(a4 ? "595 x 842 pts (A4)" : "612 x 792 pts (letter)")) << page.toStdString();

    QTest::keyClick(&a.View(), Qt::Key_P, Qt::ControlModifier); // cancelled this time
    // The dialog is counted although it was cancelled, and cancelling must leave no message.
    EXPECT_EQ(a.f.platform.printDialogs, 2);
    EXPECT_TRUE(a.f.platform.messages.isEmpty());

    a.f.platform.saveAnswers.push_back(a.File("ctrl-e.png"));
    QTest::keyClick(&a.View(), Qt::Key_E, Qt::ControlModifier);
    // A single request in all shows that the two print runs did not go through the save dialog.
    ASSERT_EQ(a.f.platform.saveRequests.size(), 1u);
    EXPECT_EQ(a.f.platform.saveRequests[0].initialFileName, "Untitled 8x.png");
    // At the starting scale of 8 the picture is 32 x 8 = 256 pixels a side. Grid lines would make
    // it 32 x 8 + 33 = 289, so the size also shows that the grid starts switched off.
    EXPECT_EQ(QImage(QString::fromStdString(a.File("ctrl-e.png"))).size(), QSize(256, 256));
}

TEST(frmSheet, APrintedSheetKeepsItsSmallPictureLossless) {
    SheetApp a;
    for (int r = 1; r <= 32; ++r) {
        for (int c = 1; c <= 32; ++c) {
            // Neighbouring cells never share a colour: a step right moves the number on by one and
            // a step down by two, wrapping from 15 back to 1. Cell (1, 1) gets 3 % 15 + 1 = 4, (1,
            // 2) gets 5 and (2, 1) gets 6. Such hard edges are where lossy compression would alter
            // pixels.
            a.f.module.PatternGrid(r, c) = static_cast<std::int16_t>((2 * r + c) % 15 + 1);
        }
    }
    a.View().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&a.View()));
    const QString printed = QString::fromStdString(a.File("printed.pdf"));
    a.f.platform.printAnswers.push_back(printed.toStdString());
    QTest::keyClick(&a.View(), Qt::Key_P, Qt::ControlModifier);
    // Joining the encodings checks their number too: a second image in the file would add a second
    // word.
    EXPECT_EQ(PdfImageEncodings(printed).join(' ').toStdString(), "image");
    Table1<PackedColor, 15> colors;
    for (int k = 1; k <= 15; ++k) {
        // The pattern came from preview 5 and so is drawn in palette 5.
        colors(k) = a.f.module.PaletteColors(k, 5);
    }
    // There is no tolerance: one pixel in a colour other than its cell's fails the test.
    EXPECT_EQ(PixelsOffTheirCell(PdfFirstImage(printed), colors, a.f.module.PatternGrid), 0);
}

TEST(frmSheet, TheCollectionsContextEntryOpensTheSheetOfTheSelectedEntry) {
    AppFixture f;
    PatternRecord fox;
    fox.Name = StoreName(" Fox");
    fox.Palette = 11;
    // Each byte packs two cells of four bits, so 0x77 gives colour 7 in both, and the whole
    // pattern counts as 1 colour over 32 x 32 = 1024 cells.
    fox.Bitmap.fill(0x77);
    PatternRecord owl = fox;
    // The copy differs from the fox in its name alone, so the name in the saved file tells which
    // entry was opened.
    owl.Name = StoreName("Owl");
    ReplaceCollection(f.module, {fox, owl});
    f.app.ShowCollection();
    auto* list = static_cast<QListWidget*>(f.app.collection->Control("lstNames"));
    QAction* entry = f.app.collection->findChild<QAction*>("mnuSheet");
    ASSERT_NE(entry, nullptr);
    // With this policy Qt builds the context menu from the list's own actions, so the test can
    // trigger the action without opening a menu.
    EXPECT_EQ(list->contextMenuPolicy(), Qt::ActionsContextMenu);
    entry->trigger(); // nothing selected: nothing opens
    EXPECT_EQ(f.app.collection->findChild<frmSheet*>(), nullptr);

    // A list takes the mouse in its viewport, not in its frame, and item rectangles are given in
    // viewport coordinates. The click lands in the middle of the first row and selects it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    entry->trigger();
    frmSheet* sheet = f.app.collection->findChild<frmSheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    QTemporaryDir dir;
    f.platform.saveAnswers.push_back(dir.filePath("fox.pdf").toStdString());
    QTest::mouseClick(sheet->Control("cmdSavePdf"), Qt::LeftButton, {}, QPoint(5, 5));
    // The space in front of the stored name is dropped from the proposed file name.
    EXPECT_EQ(f.platform.saveRequests.back().initialFileName, "Fox.pdf");
    const QString text = PdfText(dir.filePath("fox.pdf"));
    EXPECT_TRUE(text.contains("Fox")) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains("Palette 11"));
    EXPECT_TRUE(text.contains("1 colour, 1024 cells"));
}

} // namespace

namespace {

// A record's name bytes as another program may have written them: what the sheet is titled, the
// file it proposes and the document's own title all show the name as a font can draw it.
TEST(frmSheet, ANameWithNulPaddingOrControlBytesTitlesTheSheetReadably) {
    using namespace std::string_literals;
    // In the third row the control byte 0x01, the undefined byte 0x81 and the tab each become a
    // question mark in the title. The file name has an underscore in each of those places, because
    // a question mark is not allowed in file names on Windows.
    const struct {
        std::string bytes; // the record's 16 bytes
        std::string title;
        std::string file;
    } cases[] = {
        {"Rose"s + std::string(12, '\0'), "Rose", "Rose.pdf"},
        {std::string(16, '\0'), "Untitled", "Untitled.pdf"},
        {"Ro\x01\x81se\tx"s + std::string(8, ' '), "Ro??se?x", "Ro__se_x.pdf"},
    };
    for (const auto& c : cases) {
        // A fresh program for each row keeps queues and counts apart; with a shared one, the
        // single save request expected below would hold for the first row only.
        AppFixture f;
        PatternRecord record;
        // A row may hold at most 16 bytes: for a longer one the unsigned difference would wrap to
        // a huge number and the padding could not be built. The present rows fill all 16 already,
        // so nothing is added to them.
        const std::string bytes = c.bytes + std::string(16 - c.bytes.size(), ' ');
        // Copied byte by byte and not through StoreName, so the NULs and control bytes reach the
        // record exactly as listed.
        std::copy(bytes.begin(), bytes.end(), record.Name.begin());
        record.Palette = 3;
        record.Bitmap.fill(0x22);
        ReplaceCollection(f.module, {record});
        f.app.ShowCollection();
        auto* list = static_cast<QListWidget*>(f.app.collection->Control("lstNames"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        f.app.collection->findChild<QAction*>("mnuSheet")->trigger();
        frmSheet* sheet = f.app.collection->findChild<frmSheet*>();
        ASSERT_NE(sheet, nullptr);

        QTemporaryDir dir;
        const QString saved = dir.filePath("saved.pdf");
        const QString printed = dir.filePath("printed.pdf");
        f.platform.saveAnswers.push_back(saved.toStdString());
        QTest::mouseClick(sheet->Control("cmdSavePdf"), Qt::LeftButton, {}, QPoint(5, 5));
        f.platform.printAnswers.push_back(printed.toStdString());
        QTest::mouseClick(sheet->Control("cmdPrint"), Qt::LeftButton, {}, QPoint(5, 5));
        // Printing draws on its own queue of answers, so the count of save requests stays at one.
        ASSERT_EQ(f.platform.saveRequests.size(), 1u);
        EXPECT_EQ(f.platform.saveRequests[0].initialFileName, c.file);
        // Both ways to a PDF must agree: the title stands in the document's info field and is the
        // first line of text on the page.
        for (const QString& pdf : {saved, printed}) {
            EXPECT_EQ(PdfInfoField(pdf, "Title").toStdString(), c.title);
            EXPECT_EQ(PdfText(pdf).split('\n').front().toStdString(), c.title);
        }
    }
}

} // namespace

namespace {

// The program with a collection entry "Rose" (palette 7, colour 3 everywhere) opened in the Design
// View from the collection window's "Design View" button.
struct NamedPatternApp {
    // The steps build on each other: the collection is filled before its window lists it, and the
    // row is selected before the button that opens the selected entry is clicked.
    NamedPatternApp() {
        PatternRecord rose;
        rose.Name = StoreName("Rose");
        rose.Palette = 7;
        rose.Bitmap.fill(0x33);
        ReplaceCollection(f.module, {rose});
        f.main->show();
        f.app.ShowCollection();
        auto* list = static_cast<QListWidget*>(f.app.collection->Control("lstNames"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QTest::mouseClick(f.app.collection->Control("cmdDesignView"), Qt::LeftButton);
    }
    frmTemplate& View() { return *f.app.designView; }
    void ClickView(const char* name) {
        QTest::mouseClick(View().Control(name), Qt::LeftButton, {}, QPoint(5, 5));
    }
    void ClickMain(const char* name) {
        QTest::mouseClick(f.main->Control(name), Qt::LeftButton, {}, QPoint(10, 10));
    }
    // The Design View's sheet window, opened by its button and saved as PDF: the words of the file.
    QString SavedSheet() {
        ClickView("cmdSheet");
        frmSheet* sheet = View().findChild<frmSheet*>();
        // An EXPECT, because ASSERT_NE returns without a value and cannot be used in a function
        // that returns a QString.
        EXPECT_NE(sheet, nullptr);
        // A new name for each call, sheet1.pdf and then sheet2.pdf, keeps an earlier call's file
        // from being read in place of one that was not written.
        const QString path = dir.filePath(QString("sheet%1.pdf").arg(++saved));
        f.platform.saveAnswers.push_back(path.toStdString());
        QTest::mouseClick(sheet->Control("cmdSavePdf"), Qt::LeftButton, {}, QPoint(5, 5));
        return PdfText(path);
    }

    AppFixture f;
    QTemporaryDir dir;
    int saved = 0;
};

TEST(frmSheet, TheDesignViewsSheetAndCtrlENameThePatternTheViewShows) {
    NamedPatternApp a;
    // View() dereferences this pointer, so the test stops here if the constructor's clicks did not
    // open the Design View.
    ASSERT_TRUE(a.f.app.designView);
    EXPECT_EQ(a.SavedSheet().split('\n').front().toStdString(), "Rose");
    EXPECT_EQ(a.f.platform.saveRequests.back().initialFileName, "Rose.pdf");
    a.View().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&a.View()));
    QTest::keyClick(&a.View(), Qt::Key_E, Qt::ControlModifier); // cancelled
    EXPECT_EQ(a.f.platform.saveRequests.back().initialFileName, "Rose 8x.png");

    // The view's own Refresh keeps the name; a result of the main window has none.
    a.ClickView("cmdRefresh");
    EXPECT_EQ(a.SavedSheet().split('\n').front().toStdString(), "Rose");
    // Clicking a preview puts a conversion result in the Design View in place of the collection's
    // entry, and the entry's name must go with it.
    a.ClickMain("picTureD5");
    EXPECT_EQ(a.SavedSheet().split('\n').front().toStdString(), "Untitled");
    EXPECT_EQ(a.f.platform.saveRequests.back().initialFileName, "Untitled.pdf");
}

TEST(frmSheet, TheDesignViewsSheetShowsTheColourSetTheViewShowsUntilItsRefresh) {
    NamedPatternApp a;
    // Colour 3 of palette 7 fills the whole pattern, so it is the one colour the sheet lists and
    // its RGB text tells which set was used.
    const std::string shown = RgbText(ColorSetEntry(ColorSet::VendrickNew, 3, 7));
    const std::string chosen = RgbText(ColorSetEntry(ColorSet::Orvane, 3, 7));
    // If the two sets agreed on this colour, the checks below could not tell them apart.
    ASSERT_NE(shown, chosen);
    a.ClickMain("optOrvane"); // the Design View still shows "Vendrick's New"
    QString text = a.SavedSheet();
    EXPECT_TRUE(text.contains("Vendrick's New")) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains(QString::fromStdString(shown)));
    EXPECT_FALSE(text.contains(QString::fromStdString(chosen)));

    a.ClickView("cmdRefresh");
    text = a.SavedSheet();
    EXPECT_TRUE(text.contains("Orvane's")) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains(QString::fromStdString(chosen)));
}

} // namespace

namespace {

// The page shown whole, as large as the preview's room allows: touching two of its sides.
void ExpectPreviewFits(frmSheet& sheet, const char* when) {
    auto* preview = static_cast<QLabel*>(sheet.Control("lblPreview"));
    // A pixmap's plain size is in device pixels. The device-independent size divides it by the
    // pixel ratio, so it can be compared with the label's size on high-density screens too.
    const QSize page = preview->pixmap().deviceIndependentSize().toSize();
    const QSize room = preview->size();
    EXPECT_LE(page.width(), room.width()) << when;
    EXPECT_LE(page.height(), room.height()) << when;
    // Rounding to whole pixels can leave the page just short of its limit, so a gap of one pixel
    // still counts as touching. One direction is enough, as the page keeps its proportions
    // whatever the shape of the room.
    EXPECT_TRUE(std::abs(page.width() - room.width()) <= 1 || std::abs(page.height() - room.height()) <= 1)
        << when << ": " << page.width() << " x " << page.height() << " in " << room.width() << " x "
        << room.height();
}

TEST(frmSheet, ThePreviewFitsTheWindowAndGrowsWithIt) {
    SheetApp a;
    QTest::mouseClick(a.View().Control("cmdSheet"), Qt::LeftButton, {}, QPoint(5, 5));
    frmSheet& sheet = *a.Sheet();
    // The preview is measured once the window is on screen, when its layout has settled.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    ExpectPreviewFits(sheet, "as opened");
    const int opened = static_cast<QLabel*>(a.Control("lblPreview"))->pixmap().height();
    const int screenHeight = sheet.screen()->availableGeometry().height();
    // Asks for 70 % of the screen's height but never more than 800: a screen 1000 high asks for
    // 700, one 1200 high for 800 because 840 is over the cap.
    EXPECT_GE(opened, std::min(0.7 * screenHeight, 800.0))
        << "a new window's preview takes a good share of the screen";

    for (const QSize size : {QSize(1400, 1150), QSize(700, 560), QSize(1500, 640)}) {
        sheet.resize(size);
        // Resizing can leave layout work in the event queue, which has to be handled before the
        // preview is measured.
        QCoreApplication::processEvents();
        ExpectPreviewFits(sheet, "resized");
    }
    // The loop ends with a low window, so it is made large again before the preview is compared
    // with its height at opening.
    sheet.resize(1400, 1150);
    QCoreApplication::processEvents();
    EXPECT_GT(static_cast<QLabel*>(a.Control("lblPreview"))->pixmap().height(), opened);
}

// Two sheet windows are told apart by the pattern they show.
TEST(frmSheet, ASheetWindowIsTitledWithThePatternsName) {
    NamedPatternApp a;
    a.ClickView("cmdSheet");
    frmSheet* view = a.View().findChild<frmSheet*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle().toStdString(), "Design Sheet \u2014 Rose");
    a.ClickMain("picTureD5");
    a.ClickView("cmdSheet");
    // The same pointer is read again: the existing window has to be retitled, not replaced, when
    // the view turns to a pattern without a name.
    EXPECT_EQ(view->windowTitle().toStdString(), "Design Sheet \u2014 Untitled");
}

// After printing to a file the status says where it went, until the sheet shows another pattern.
TEST(frmSheet, ThePrintedStatusSaysWhereTheFileWentAndGoesWhenThePatternChanges) {
    SheetApp a;
    QTest::mouseClick(a.View().Control("cmdSheet"), Qt::LeftButton, {}, QPoint(5, 5));
    frmSheet& sheet = *a.Sheet();
    auto* status = static_cast<QLabel*>(a.Control("lblStatus"));
    a.f.platform.printAnswers.push_back(a.File("printed.pdf"));
    a.Click("cmdPrint");
    EXPECT_EQ(status->text().toStdString(), "Sent to the printer: saved as " + a.File("printed.pdf"));

    // Choosing another colour to paint with changes no cell.
    QTest::mouseClick(a.View().Control("optColor3"), Qt::LeftButton, {}, QPoint(5, 5));
    // Guards both steps around it: had the click missed, the status would have stayed for the
    // wrong reason, and the painting below would not use colour 3.
    ASSERT_EQ(a.f.module.SelectedColor, 3);
    EXPECT_FALSE(status->text().isEmpty());

    // A cell painted in the Design View makes another pattern, which the sheet window shows.
    const QImage before = static_cast<QLabel*>(a.Control("lblPreview"))->pixmap().toImage();
    CellGridWidget& grid = a.View().Grid();
    // Cell (1, 1) holds 9 from SheetApp, so painting it with 3 is a real change. Neither the sheet
    // button nor Refresh is clicked afterwards, so the open window has to follow the edit by
    // itself.
    QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.CellCentre(CellNumber(1, 1)));
    ASSERT_EQ(a.f.module.PatternGrid(1, 1), 3);
    // Label and model are checked separately, as either could keep the old text without the other.
    EXPECT_EQ(status->text().toStdString(), "");
    EXPECT_EQ(sheet.Model().status, "");
    EXPECT_NE(static_cast<QLabel*>(a.Control("lblPreview"))->pixmap().toImage(), before);
}

} // namespace
