#include "support/AppFixture.h"

#include "../collection/CollectionTestData.h"
#include "collection/frmACS.h"
#include "design/CellGridWidget.h"
#include "design/TickMemoryFile.h"
#include "design/frmTemplate.h"
#include "palette/QtGuiColor.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPaintEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The Design View open on a pattern of colour 15 with a block of 3 (rows 1..4, columns 1..10),
// one cell of 7 at (3, 20) and row 12 reading 4 × 15, 3 × 2, 1 × 9, 24 × 15.
struct CopyAlongApp {
    explicit CopyAlongApp(TickMemoryFile* ticks = nullptr) {
        f.app.copyAlongTicks = ticks;
        f.main->show();
        PatternTable& grid = f.module.PatternGrid;
        grid.Fill(15);
        for (int r = 1; r <= 4; ++r) {
            for (int c = 1; c <= 10; ++c) {
                grid(r, c) = 3;
            }
        }
        grid(3, 20) = 7;
        grid(12, 5) = grid(12, 6) = grid(12, 7) = 2;
        grid(12, 8) = 9;
        f.module.CurrentPalette = 4;
        f.app.RefreshDesignView();
        View().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&View()));
    }
    frmTemplate& View() { return *f.app.designView; }
    const CopyAlongState& State() { return View().Model().copyAlong; }
    QWidget* Control(const std::string& name) { return View().Control(name); }
    void Click(const std::string& name) {
        QTest::mouseClick(Control(name), Qt::LeftButton, {}, QPoint(5, 5));
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(View().windowHandle(), static_cast<Qt::Key>(key), modifiers);
        QCoreApplication::processEvents();
    }
    void ClickCell(int row, int column, Qt::MouseButton button = Qt::LeftButton) {
        CellGridWidget& grid = View().Grid();
        QTest::mouseClick(&grid, button, {}, grid.CellCentre(CellNumber(row, column)));
    }
    QString ReadOut() { return View().findChild<QLabel*>("copyAlongReadOut")->text(); }
    QImage Screen() { return View().grab().toImage(); }
    // The cell as the screen shows it, without the gaps around it.
    QImage CellImage(int row, int column) { return Screen().copy(14 * column, 14 * row, 12, 12); }
    bool Ticked(int row, int column) { return State().progress.Ticked(CellNumber(row, column)); }

    AppFixture f;
};

TEST(CopyAlongWindow, LeavingTheModeRestoresTheNormalDisplayExactly) {
    CopyAlongApp a;
    a.ClickCell(20, 20); // a paint with "Single", so that "&Undo" is on
    const PatternTable painted = a.f.module.PatternGrid;
    const QSize size = a.View().size();
    const QImage before = a.Screen();
    std::map<std::string, QRect> places;
    for (const char* name : {"lblCell", "lblColors", "cmbPalette", "picTureDT", "frmSelectedColor",
                             "optSingle", "cmdUndo", "cmdRefresh", "cmdToACC", "chkColors15"}) {
        places[name] = a.Control(name)->geometry();
    }
    EXPECT_EQ(a.Control("cmdCopyAlong")->geometry(), QRect(582, 322, 65, 25));
    EXPECT_FALSE(a.Control("copyAlongPanel")->isVisible());

    a.Click("cmdCopyAlong");
    EXPECT_TRUE(a.State().on);
    EXPECT_TRUE(a.Control("copyAlongPanel")->isVisible());
    EXPECT_EQ(a.Control("copyAlongPanel")->geometry(), QRect(662, 14, 260, 446));
    EXPECT_EQ(a.View().size(), QSize(936, size.height())); // grown to hold the panel
    for (const char* name : {"optSingle", "optFill", "optLine", "cmdMirrorHorizontal", "cmdMirrorVertical",
                             "cmdClear", "cmdUndo"}) {
        EXPECT_FALSE(a.Control(name)->isEnabled()) << name;
    }
    EXPECT_TRUE(a.Control("cmdRefresh")->isEnabled());
    EXPECT_NE(a.Screen().copy(0, 0, size.width(), size.height()), before);
    a.ClickCell(1, 1); // a stray click paints nothing
    a.ClickCell(30, 30, Qt::RightButton);
    EXPECT_EQ(a.f.module.PatternGrid, painted);
    EXPECT_EQ(a.f.module.SelectedColor, 15);

    a.Key(Qt::Key_Escape);
    EXPECT_FALSE(a.State().on);
    EXPECT_EQ(a.View().size(), size);
    for (const auto& [name, place] : places) {
        EXPECT_EQ(a.Control(name)->geometry(), place) << name;
    }
    EXPECT_TRUE(a.Control("cmdUndo")->isEnabled());
    EXPECT_TRUE(a.Control("optFill")->isEnabled());
    EXPECT_EQ(a.Screen(), before);

    a.Key(Qt::Key_O, Qt::AltModifier); // on again by its access key, then off by a click
    for (int i = 0; i < 100 && !a.State().on; ++i) {
        QTest::qWait(10);
    }
    EXPECT_TRUE(a.State().on);
    a.Click("cmdCopyAlong");
    EXPECT_EQ(a.Screen(), before);
}

TEST(CopyAlongWindow, ByColourTheKeysAndClicksTickTheCellsOfOneColour) {
    CopyAlongApp a;
    const QImage plainBlock = a.CellImage(1, 1);
    const QImage plainWhite = a.CellImage(20, 20);
    a.Click("cmdCopyAlong");
    EXPECT_EQ(a.ReadOut(), "Color 2: 3 of 3 left"); // number order: the first colour used
    a.Key(Qt::Key_N);
    EXPECT_EQ(a.ReadOut(), "Color 3: 40 of 40 left");
    auto* list = a.View().findChild<QListWidget*>("copyAlongList");
    ASSERT_EQ(list->count(), 5);
    EXPECT_EQ(list->item(4)->text(), "Color 15: 979 of 979 left");
    EXPECT_TRUE(list->item(1)->isSelected());
    EXPECT_EQ(a.CellImage(2, 2), plainBlock);   // the colour shows as it is
    EXPECT_NE(a.CellImage(20, 20), plainWhite); // the rest is dimmed

    a.ClickCell(2, 2);
    EXPECT_TRUE(a.Ticked(2, 2));
    EXPECT_NE(a.CellImage(2, 2), plainBlock); // the mark
    EXPECT_EQ(a.ReadOut(), "Color 3: 39 of 40 left");
    a.ClickCell(20, 20); // dimmed: not ticked
    EXPECT_FALSE(a.Ticked(20, 20));

    // The cursor went to the last cell clicked; the arrows move it and Space ticks.
    a.Key(Qt::Key_Up);
    a.Key(Qt::Key_Left);
    EXPECT_EQ(a.State().cursor, CellNumber(19, 19));
    for (int i = 0; i < 18; ++i) {
        a.Key(Qt::Key_Up);
        a.Key(Qt::Key_Left);
    }
    a.Key(Qt::Key_Space);
    EXPECT_TRUE(a.Ticked(1, 1));
    a.Key(Qt::Key_Space); // and again takes it back
    EXPECT_FALSE(a.Ticked(1, 1));

    a.Key(Qt::Key_N);
    EXPECT_EQ(a.ReadOut(), "Color 7: 1 of 1 left");
    for (int i = 0; i < 3; ++i) {
        a.Key(Qt::Key_N);
    }
    EXPECT_EQ(a.State().color, 2); // round again
    a.Key(Qt::Key_P);
    EXPECT_EQ(a.State().color, 15);

    auto* byCount = a.View().findChild<QCheckBox*>("copyAlongByCount");
    QTest::mouseClick(byCount, Qt::LeftButton, {}, QPoint(6, byCount->height() / 2)); // on its box
    EXPECT_EQ(a.State().order, ColorOrder::Count);
    EXPECT_EQ(list->item(0)->text(), "Color 15: 979 of 979 left");
    a.Key(Qt::Key_N);
    EXPECT_EQ(a.State().color, 3);                            // after the most used comes the next most used
    const QRect fourth = list->visualItemRect(list->item(3)); // 15, 3, 2, then 7 and 9 with one each
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, fourth.center());
    EXPECT_EQ(a.State().color, 7);
    a.ClickCell(3, 20);
    EXPECT_EQ(a.ReadOut(), "Color 7: 0 of 1 left");
    a.ClickCell(4, 4, Qt::RightButton); // the cell's colour comes up
    EXPECT_EQ(a.State().color, 3);
}

TEST(CopyAlongWindow, ByRowTheRowIsReadOutAndTickedWithTheKeys) {
    CopyAlongApp a;
    a.Click("cmdCopyAlong");
    a.Key(Qt::Key_W, Qt::AltModifier);
    for (int i = 0; i < 100 && a.State().way != CopyAlongWay::ByRow; ++i) {
        QTest::qWait(10);
    }
    ASSERT_EQ(a.State().way, CopyAlongWay::ByRow);
    EXPECT_EQ(a.ReadOut(), "Row 1: 10\u00A0\u00D7\u00A03, 22\u00A0\u00D7\u00A015");
    for (int i = 0; i < 12; ++i) {
        a.Key(Qt::Key_Down);
    }
    a.Key(Qt::Key_K);
    a.Key(Qt::Key_J);
    a.Key(Qt::Key_Up);
    EXPECT_EQ(
        a.ReadOut(),
        "Row 12: 4\u00A0\u00D7\u00A015, 3\u00A0\u00D7\u00A02, 1\u00A0\u00D7\u00A09, 24\u00A0\u00D7\u00A015");
    auto* list = a.View().findChild<QListWidget*>("copyAlongList");
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(1)->text(), "3 \u00D7 2");

    const QImage untickedRow = a.CellImage(12, 5);
    a.Key(Qt::Key_Return);
    for (int c = 1; c <= 32; ++c) {
        EXPECT_TRUE(a.Ticked(12, c)) << "column " << c;
    }
    EXPECT_FALSE(a.Ticked(13, 1));
    EXPECT_EQ(a.State().row, 13);
    EXPECT_NE(a.CellImage(12, 5), untickedRow);
    a.Key(Qt::Key_Enter); // the keypad's Enter too
    EXPECT_TRUE(a.Ticked(13, 32));

    a.ClickCell(20, 3); // another row: it comes up
    EXPECT_EQ(a.State().row, 20);
    a.ClickCell(20, 3); // in the row: that cell alone
    EXPECT_TRUE(a.Ticked(20, 3));
    EXPECT_FALSE(a.Ticked(20, 4));
    a.Key(Qt::Key_N); // no colours by row
    EXPECT_EQ(a.State().way, CopyAlongWay::ByRow);
}

TEST(CopyAlongWindow, TicksStayWithThePatternShownAndAnEditUnticksItsCell) {
    CopyAlongApp a;
    a.Click("cmdCopyAlong");
    a.Key(Qt::Key_N); // colour 3
    a.ClickCell(1, 1);
    a.ClickCell(1, 2);
    a.ClickCell(2, 1);
    ASSERT_EQ(a.State().progress.TickedCount(), 3);

    auto* chooser = static_cast<QComboBox*>(a.Control("cmbPalette"));
    chooser->activated(8); // palette 9: the same pattern
    EXPECT_EQ(a.f.module.CurrentPalette, 9);
    EXPECT_TRUE(a.State().on);
    EXPECT_EQ(a.State().progress.TickedCount(), 3);
    const QSize grown = a.View().size();
    EXPECT_GT(grown.width(), 900);
    a.Click("cmdRefresh");
    EXPECT_EQ(a.View().size(), grown); // a refresh keeps the mode's size
    EXPECT_EQ(a.State().progress.TickedCount(), 3);

    a.Click("cmdCopyAlong"); // off: paint a ticked cell in its own colour, then another anew
    a.Click("optColor3");
    a.ClickCell(1, 1);
    a.Click("optColor9");
    a.ClickCell(1, 2);
    EXPECT_TRUE(a.Ticked(1, 1));
    EXPECT_FALSE(a.Ticked(1, 2));
    EXPECT_TRUE(a.Ticked(2, 1));
    a.Click("cmdUndo"); // (1, 2) is 3 again but not ticked again; the others stay
    EXPECT_EQ(a.f.module.PatternGrid(1, 2), 3);
    EXPECT_FALSE(a.Ticked(1, 2));
    EXPECT_EQ(a.State().progress.TickedCount(), 2);
    a.Click("cmdCopyAlong");
    EXPECT_EQ(a.ReadOut(), "Color 3: 38 of 40 left");

    // Another pattern opened from the main window starts afresh.
    QTest::mouseClick(a.f.main->Control("picTureD2"), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(a.State().progress.TickedCount(), 0);
    EXPECT_TRUE(a.State().on);
    EXPECT_EQ(a.ReadOut(), "Color 15: 1024 of 1024 left");
}

TEST(CopyAlongWindow, TheListsSwatchesFollowANewColourSetOnRefresh) {
    CopyAlongApp a;
    a.Click("cmdCopyAlong");
    auto* list = a.View().findChild<QListWidget*>("copyAlongList");
    auto swatch = [&](int color) {
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->data(Qt::UserRole).toInt() == color) {
                return list->item(i)->icon().pixmap(22, 22).toImage().pixelColor(4, 4);
            }
        }
        return QColor();
    };
    auto setColor = [&](int color) { return ToQColor(a.f.module.PaletteColors(color, 4)); };
    ASSERT_EQ(swatch(3), setColor(3));

    const PackedColor before = a.f.module.PaletteColors(3, 4);
    for (const char* option : {"optOrvane", "optVendrickOld", "optVendrickNew"}) {
        if (a.f.module.PaletteColors(3, 4) == before) {
            QTest::mouseClick(a.f.main->Control(option), Qt::LeftButton, {}, QPoint(5, 5));
        }
    }
    ASSERT_NE(a.f.module.PaletteColors(3, 4), before);
    a.Click("cmdRefresh");
    EXPECT_EQ(swatch(3), setColor(3));
}

TEST(CopyAlongWindow, SwitchingColourOrRowRepaintsOnlyTheCellsThatChange) {
    CopyAlongApp a;
    a.Click("cmdCopyAlong");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&a.View()));
    QCoreApplication::processEvents();
    struct RegionRecorder : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                painted += static_cast<QPaintEvent*>(event)->region();
            }
            return false;
        }
    } recorder;
    CellGridWidget& grid = a.View().Grid();
    grid.installEventFilter(&recorder);
    auto painted = [&](int row, int column) {
        return recorder.painted.contains(grid.CellCentre(CellNumber(row, column)));
    };

    a.Key(Qt::Key_N); // from colour 2 to 3: the three cells of 2 and the block of 3
    EXPECT_TRUE(painted(1, 1) && painted(4, 10) && painted(12, 5) && painted(12, 7));
    EXPECT_FALSE(painted(5, 1) || painted(20, 20) || painted(1, 11) || painted(3, 20) || painted(12, 8));

    a.Key(Qt::Key_W, Qt::AltModifier);
    for (int i = 0; i < 100 && a.State().way != CopyAlongWay::ByRow; ++i) {
        QTest::qWait(10);
    }
    QCoreApplication::processEvents();
    recorder.painted = QRegion();
    a.Key(Qt::Key_Down); // row 1 to row 2
    EXPECT_TRUE(painted(1, 32) && painted(2, 1));
    EXPECT_FALSE(painted(3, 1) || painted(20, 20));
    grid.removeEventFilter(&recorder);
}

TEST(CopyAlongWindow, ClosingTheWindowForgetsTheTicks) {
    CopyAlongApp a;
    a.Click("cmdCopyAlong");
    a.ClickCell(1, 1);
    a.View().close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    a.f.app.RefreshDesignView();
    EXPECT_FALSE(a.State().on);
    EXPECT_EQ(a.State().progress.TickedCount(), 0);
    EXPECT_FALSE(static_cast<QAbstractButton*>(a.Control("cmdCopyAlong"))->isChecked());
}

// Close the program, start it again, open the same entry from the collection: the ticks are back,
// until "Start again".
TEST(CopyAlongWindow, TicksComeBackWhenTheProgramIsStartedAgain) {
    collection_test::TempFolder folder;
    const std::string ticksPath = folder.File("config/copy-along-ticks");
    const std::string acs = folder.File("patterns.acs");
    auto openEntry = [](AppFixture& f) {
        f.app.ShowCollection();
        auto& list = *static_cast<QListWidget*>(f.app.collection->Control("lstNames"));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(0)).center());
        QTest::mouseClick(f.app.collection->Control("cmdDesignView"), Qt::LeftButton);
    };
    {
        TickMemoryFile ticks(ticksPath);
        CopyAlongApp a(&ticks);
        QTest::mouseDClick(a.View().windowHandle(), Qt::LeftButton, {}, QPoint(491 + 5, 428 + 5));
        a.f.app.ShowCollection();
        a.f.platform.saveAnswers.push_back(acs);
        QTest::mouseClick(a.f.app.collection->Control("cmdSave"), Qt::LeftButton);
        openEntry(a.f);
        a.View().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&a.View()));
        a.Click("cmdCopyAlong");
        a.Key(Qt::Key_N); // colour 3
        a.ClickCell(1, 1);
        a.ClickCell(2, 2);
        a.Key(Qt::Key_Tab); // colour 7, its one cell
        a.Key(Qt::Key_Space);
        ASSERT_EQ(a.State().progress.TickedCount(), 3);
        ASSERT_TRUE(a.Ticked(3, 20));
    } // the program closes

    AppFixture f;
    TickMemoryFile ticks(ticksPath);
    f.app.copyAlongTicks = &ticks;
    f.main->show();
    f.app.RefreshDesignView(); // another pattern first: no ticks
    EXPECT_EQ(f.app.designView->Model().copyAlong.progress.TickedCount(), 0);
    f.app.ShowCollection();
    f.platform.openAnswers.push_back(acs);
    QTest::mouseClick(f.app.collection->Control("cmdLoad"), Qt::LeftButton);
    openEntry(f);
    frmTemplate& view = *f.app.designView;
    const CopyAlongProgress& progress = view.Model().copyAlong.progress;
    EXPECT_EQ(progress.TickedCount(), 3);
    for (int n : {CellNumber(1, 1), CellNumber(2, 2), CellNumber(3, 20)}) {
        EXPECT_TRUE(progress.Ticked(n)) << "cell " << n;
    }
    QTest::mouseClick(view.Control("cmdCopyAlong"), Qt::LeftButton, {}, QPoint(5, 5));
    auto readOut = [&] { return view.findChild<QLabel*>("copyAlongReadOut")->text(); };
    auto* list = view.findChild<QListWidget*>("copyAlongList");
    ASSERT_EQ(list->count(), 5);
    EXPECT_EQ(list->item(1)->text(), "Color 3: 38 of 40 left");
    EXPECT_EQ(list->item(2)->text(), "Color 7: 0 of 1 left");

    auto* startAgain = view.findChild<QPushButton*>("copyAlongStartAgain");
    ASSERT_TRUE(startAgain && startAgain->isVisible());
    EXPECT_EQ(startAgain->text(), "Start again");
    QTest::mouseClick(startAgain, Qt::LeftButton);
    EXPECT_EQ(progress.TickedCount(), 0);
    EXPECT_EQ(list->item(1)->text(), "Color 3: 40 of 40 left");
    EXPECT_EQ(readOut(), "Color 2: 3 of 3 left");
    EXPECT_EQ(TickMemoryFile(ticksPath).Memory().Size(), 0u) << "the file forgot them too";
}

// Tab and Shift+Tab, however the keyboard sends them, step the colours as N and P do, each time
// putting the cursor on the colour's first cell not ticked.
TEST(CopyAlongWindow, TabAndShiftTabLeadToTheFirstUntickedCell) {
    CopyAlongApp a;
    a.Click("cmdCopyAlong"); // colour 2: row 12, columns 5..7
    a.Key(Qt::Key_N);
    EXPECT_EQ(a.State().cursor, CellNumber(1, 1));
    a.ClickCell(1, 1);
    a.ClickCell(1, 2);
    a.ClickCell(5, 5); // dimmed: only the cursor goes there
    a.Key(Qt::Key_P);
    a.Key(Qt::Key_Tab);
    EXPECT_EQ(a.State().color, 3);
    EXPECT_EQ(a.State().cursor, CellNumber(1, 3));
    a.Key(Qt::Key_Tab);
    EXPECT_EQ(a.State().color, 7);
    EXPECT_EQ(a.State().cursor, CellNumber(3, 20));
    a.Key(Qt::Key_Tab);
    a.Key(Qt::Key_Tab);
    EXPECT_EQ(a.State().color, 15);
    EXPECT_EQ(a.State().cursor, CellNumber(1, 11));
    struct Back {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int color;
        int cursor;
    };
    const Back backs[] = {
        {Qt::Key_Backtab, Qt::ShiftModifier, 9, CellNumber(12, 8)},
        {Qt::Key_Tab, Qt::ShiftModifier, 7, CellNumber(3, 20)},
        {Qt::Key_Backtab, Qt::NoModifier, 3, CellNumber(1, 3)},
    };
    for (const Back& back : backs) {
        a.Key(back.key, back.modifiers);
        EXPECT_EQ(a.State().color, back.color) << "back to " << back.color;
        EXPECT_EQ(a.State().cursor, back.cursor) << "back to " << back.color;
    }
}

// By row, Left and Right walk the row's runs with the run outlined and chosen in the list, and Enter
// ticks it and moves on; the list of runs reads from the first even after a long colour list.
TEST(CopyAlongWindow, ByRowTheRunsAreWalkedWithTheArrowsAndTickedWithEnter) {
    CopyAlongApp a;
    a.Click("cmdCopyAlong");
    auto* list = a.View().findChild<QListWidget*>("copyAlongList");
    for (int i = 0; i < 4; ++i) {
        a.Key(Qt::Key_N); // colour 15, the list's last
    }
    a.Key(Qt::Key_W, Qt::AltModifier);
    for (int i = 0; i < 100 && a.State().way != CopyAlongWay::ByRow; ++i) {
        QTest::qWait(10);
    }
    ASSERT_EQ(a.State().way, CopyAlongWay::ByRow);
    for (int i = 0; i < 11; ++i) {
        a.Key(Qt::Key_Down);
    }
    ASSERT_EQ(a.State().row, 12); // 4 × 15, 3 × 2, 1 × 9, 24 × 15
    const QImage plain = a.CellImage(12, 6);
    const QRgb gapAbove = a.Screen().pixel(14 * 6 + 6, 14 * 12 - 1);

    a.Key(Qt::Key_Right);
    a.Key(Qt::Key_Right);
    EXPECT_EQ(a.State().run, 2);
    EXPECT_TRUE(list->item(1)->isSelected());
    EXPECT_NE(a.Screen().pixel(14 * 6 + 6, 14 * 12 - 1), gapAbove) << "the run is outlined";
    EXPECT_EQ(a.Screen().pixel(14 * 9 + 6, 14 * 12 - 1), gapAbove) << "the next run is not";

    a.Key(Qt::Key_Return);
    for (int c = 5; c <= 7; ++c) {
        EXPECT_TRUE(a.Ticked(12, c)) << "column " << c;
    }
    EXPECT_FALSE(a.Ticked(12, 4) || a.Ticked(12, 8));
    EXPECT_NE(a.CellImage(12, 6), plain);
    EXPECT_EQ(a.State().run, 3);
    EXPECT_TRUE(list->item(2)->isSelected());
    a.Key(Qt::Key_Left);
    a.Key(Qt::Key_Left);
    a.Key(Qt::Key_Left); // held at the first
    EXPECT_EQ(a.State().run, 1);
    a.Key(Qt::Key_Enter);
    a.Key(Qt::Key_Right);
    a.Key(Qt::Key_Enter);
    a.Key(Qt::Key_Return); // the last run: on to the next row's first
    EXPECT_TRUE(RowDone(a.State(), 12));
    EXPECT_EQ(a.State().row, 13);
    EXPECT_EQ(a.State().run, 1);
    EXPECT_EQ(list->count(), 1);
    EXPECT_TRUE(list->item(0)->isSelected());
}

// A row of many runs after a long list of colours scrolled to its end: the runs read from the first.
TEST(CopyAlongWindow, TheRunListStartsAtTheRowsFirstRun) {
    CopyAlongApp a;
    for (int c = 1; c <= 32; ++c) {
        a.f.module.PatternGrid(1, c) = static_cast<std::int16_t>((c - 1) % 15 + 1); // 15 colours, 32 runs
    }
    a.f.app.RefreshDesignView();
    a.Click("cmdCopyAlong");
    auto* list = a.View().findChild<QListWidget*>("copyAlongList");
    ASSERT_EQ(list->count(), 15);
    a.Key(Qt::Key_P); // round to colour 15, at the list's end
    ASSERT_EQ(a.State().color, 15);
    ASSERT_GT(list->indexAt(QPoint(5, 5)).row(), 0) << "the colour list is scrolled";

    a.Key(Qt::Key_W, Qt::AltModifier);
    for (int i = 0; i < 100 && a.State().way != CopyAlongWay::ByRow; ++i) {
        QTest::qWait(10);
    }
    ASSERT_EQ(list->count(), 32);
    EXPECT_EQ(list->indexAt(QPoint(5, 5)).row(), 0) << "the first run shows";
    a.Key(Qt::Key_Left); // the last run: the list follows it
    EXPECT_GT(list->indexAt(QPoint(5, 5)).row(), 0);
    a.Key(Qt::Key_Down);
    EXPECT_EQ(list->indexAt(QPoint(5, 5)).row(), 0) << "the next row from its first run";
}

// While the mode is on, 1..32 run along the grid's top and left edges, and the cursor on an edge
// cell shows whole; off, both go and the window is as before.
TEST(CopyAlongWindow, TheEdgesAreNumberedAndTheCursorShowsWholeThere) {
    CopyAlongApp a;
    const QImage before = a.Screen();
    QWidget* columns = a.Control("copyAlongColumnNumbers");
    QWidget* rows = a.Control("copyAlongRowNumbers");
    ASSERT_TRUE(columns && rows);
    EXPECT_FALSE(columns->isVisible() || rows->isVisible());

    a.Click("cmdCopyAlong");
    EXPECT_TRUE(columns->isVisible() && rows->isVisible());
    EXPECT_LE(columns->geometry().bottom(), 14 - 2 - 1); // clear of the marks' reach
    EXPECT_LE(rows->geometry().right(), 14 - 2 - 1);
    const QColor background(30, 30, 30);
    // Some ink over each of a few columns and rows, none over the gap between two numbers.
    auto inked = [&](const QRect& area) {
        const QImage shot = a.Screen().copy(area);
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                if (shot.pixelColor(x, y) != background) {
                    return true;
                }
            }
        }
        return false;
    };
    for (int i : {1, 9, 16, 17, 32}) {
        EXPECT_TRUE(inked(QRect(14 * i, 0, 12, 12))) << "column " << i;
        EXPECT_TRUE(inked(QRect(0, 14 * i, 12, 12))) << "row " << i;
    }
    EXPECT_FALSE(inked(QRect(14 * 5 + 12, 0, 2, 10))) << "between columns 5 and 6";

    // The cursor on the last cell: its ring lies outside the cells, beyond the grid's edge.
    for (int i = 0; i < 31; ++i) {
        a.Key(Qt::Key_Down);
        a.Key(Qt::Key_Right);
    }
    ASSERT_EQ(a.State().cursor, 1024);
    const QImage shot = a.Screen();
    EXPECT_EQ(shot.pixelColor(14 * 32 + 12, 14 * 32 + 6), QColor(255, 190, 0)) << "right of (32, 32)";
    EXPECT_EQ(shot.pixelColor(14 * 32 + 6, 14 * 32 + 13), QColor(255, 190, 0)) << "below (32, 32)";

    a.Key(Qt::Key_Escape);
    EXPECT_FALSE(columns->isVisible() || rows->isVisible());
    EXPECT_EQ(a.Screen(), before);
    if (const char* dir = std::getenv("TESSELLON_SHOTS")) {
        a.Click("cmdCopyAlong");
        a.Screen().save(QString(dir) + "/copyalong-edges.png");
    }
}

} // namespace
