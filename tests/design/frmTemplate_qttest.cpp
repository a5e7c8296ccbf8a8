/*
 * Drives the design window as a user would, with simulated clicks, double clicks and keys, and
 * checks the outcome in the shared module state, in the controls' properties and in pixels grabbed
 * from the window. A test builds a DesignApp, whose constructor opens the window by clicking a
 * preview in the main window; its helpers then find controls by name and turn rows and columns
 * into points. The pattern, its undo copy, the palette and the selected colour live in the module
 * and outlast the window, while the ticked boxes, the tool and the undo history start afresh with
 * a new one. Options typed or ticked in the main window are followed by a click on cmdRefresh
 * before their effect is checked.
 */
#include "support/AppFixture.h"

#include "collection/frmACS.h"
#include "design/CellGridWidget.h"
#include "design/frmTemplate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include <functional>

// Lets gtest print a QString as quoted text in failure messages. It stands outside the unnamed
// namespace because gtest finds it by argument-dependent lookup, which searches the namespace
// QString belongs to.
static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Turns a packed palette colour into the form QImage::pixel returns. qRgb sets alpha to 255, so
// the result can be compared directly with an opaque pixel of a grab.
QRgb Rgb(PackedColor packed) {
    // The leading :: is needed: inside this function the plain name Rgb means the function itself
    // and hides the type.
    const ::Rgb c = SplitColor(packed);
    return qRgb(c.red, c.green, c.blue);
}

// Counts the events of one type that reach the objects it filters.
struct EventCounter : QObject {
    explicit EventCounter(QEvent::Type counted) : type(counted) {}
    bool eventFilter(QObject*, QEvent* event) override {
        // The comparison adds 1 for an event of the counted type and 0 for another.
        count += event->type() == type;
        // Returning false passes the event on, so the watched widget behaves as it would without
        // the counter.
        return false;
    }
    QEvent::Type type;
    int count = 0;
};

// The program with the Design View opened from preview `palette` by a real click.
struct DesignApp {
    // The main window is shown before the click, and the click goes through its preview control
    // instead of calling the view's code, so opening the window is itself under test. `random`
    // scripts the numbers that the random colours are made from.
    explicit DesignApp(int palette = 3, std::vector<float> random = {0.5f}) : f(std::move(random)) {
        f.main->show();
        QTest::mouseClick(f.main->Control("picTureD" + std::to_string(palette)), Qt::LeftButton, {},
                          QPoint(10, 10));
    }
    // Dereferences app.designView, so it may be called only while the window is open. The other
    // helpers ask for it anew on each call, which keeps them valid after a close and reopen.
    frmTemplate& View() { return *f.app.designView; }
    CellGridWidget& Grid() { return View().Grid(); }
    QWidget* Control(const std::string& name) { return View().Control(name); }
    // The cast is unchecked: the name must belong to a button, check box or radio button.
    QAbstractButton* Button(const std::string& name) { return static_cast<QAbstractButton*>(Control(name)); }
    // Clicks near the top left corner, where a check box or radio button has its indicator. The
    // centre of a wide one can lie outside the part that takes clicks.
    void Click(const std::string& name) { QTest::mouseClick(Button(name), Qt::LeftButton, {}, QPoint(5, 5)); }
    // Row and column count from 1. CellNumber turns the pair into the cell's number and CellCentre
    // turns that into a point in the grid's own coordinates, so the click follows the current cell
    // size.
    void ClickCell(int row, int column, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(&Grid(), button, {}, Grid().CellCentre(CellNumber(row, column)));
    }
    void ClickMain(const char* name) {
        QWidget* control = f.main->Control(name);
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    }
    // Sets the text directly, without key presses. The name must be that of a line edit, as the
    // cast is unchecked.
    void SetOption(const char* name, const QString& text) {
        static_cast<QLineEdit*>(f.main->Control(name))->setText(text);
    }
    // What the window shows at a point of its client area.
    QRgb ScreenPixel(double x, double y) {
        // Renders the whole window with its children, so what covers it on the desktop has no
        // influence. Fractions are cut off: x 26.5 reads pixel 26. One call costs a full grab,
        // which is why loops over the cells take a single image instead.
        return View().grab().toImage().pixel(static_cast<int>(x), static_cast<int>(y));
    }
    // A corner of the cell, clear of its number.
    QRgb CellPixel(int row, int column) { return ScreenPixel(14 * column + 1, 14 * row + 1); }
    // A double click as the system delivers it: press, release, double click, release.
    void DoubleClickAt(const QPoint& inWindow) {
        // Sent to the native window and not to a widget, so Qt itself picks the receiver under the
        // point. The point is therefore in window coordinates: (20, 20) falls in cell (1, 1),
        // which spans 14 to 26.
        QTest::mouseDClick(View().windowHandle(), Qt::LeftButton, {}, inWindow);
    }
    // Looks the value up in the palette that is current at the time of the call, so expected
    // colours follow a palette change.
    PackedColor Color(int v) { return f.module.PaletteColors(v, f.module.CurrentPalette); }
    // Deferred deletes normally wait for the event loop, which does not run between these lines.
    // Delivering them at once destroys what close() scheduled, so a test can look at
    // app.designView straight after.
    void CloseView() {
        View().close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Sends the help event straight to the widget, so no hovering and no delay is needed, and
    // reads the text back from QToolTip. `at` is in the widget's coordinates; the event also
    // carries the matching screen position.
    QString ToolTipAt(QWidget* widget, const QPoint& at) {
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &help);
        return QToolTip::text();
    }

    AppFixture f;
};

TEST(frmTemplate, APreviewClickOpensTheResultLaidOutAtTheDefaultOptions) {
    DesignApp d(3);
    // An ASSERT, because the lines below dereference the pointer.
    ASSERT_TRUE(d.f.app.designView);
    frmTemplate& w = d.View();
    EXPECT_EQ(w.windowTitle(), "Design View");
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isModal());
    EXPECT_EQ(d.f.module.CurrentPalette, 3);
    // No picture has been converted here, so the preview holds the starting pattern: colour 15 in
    // all 1024 cells.
    for (int r = 1; r <= 32; ++r) {
        for (int c = 1; c <= 32; ++c) {
            ASSERT_EQ(d.f.module.PatternGrid(r, c), 15) << "at row " << r << ", column " << c;
        }
    }
    EXPECT_EQ(w.size(), QSize(661, 475)); // 10028.5 × 7536.2 twips outside, less the frame
    // At the default options a cell is 12 wide with a gap of 2, so column c starts at 14 * c. The
    // grid starts at 14 and is 32 * 14 - 2 = 446 wide, as no gap follows the last cell.
    EXPECT_EQ(d.Grid().geometry(), QRect(14, 14, 446, 446));
    EXPECT_EQ(d.Control("cmbPalette")->geometry().topLeft(), QPoint(490, 14));
    EXPECT_EQ(d.Control("cmbPalette")->width(), 77);
    EXPECT_EQ(static_cast<QComboBox*>(d.Control("cmbPalette"))->currentText(), "Palette 3");
    EXPECT_EQ(static_cast<QComboBox*>(d.Control("cmbPalette"))->count(), 16);
    EXPECT_EQ(d.Control("lblColors")->x(), 490);
    // The height of 390 is 15 legend entries of 26 each.
    EXPECT_EQ(d.Control("lblColors")->geometry(), QRect(490, 37, 60, 390));
    // The preview gives each cell one pixel, hence 32 by 32.
    EXPECT_EQ(d.Control("picTureDT")->geometry(), QRect(491, 428, 32, 32));
    EXPECT_FALSE(d.Control("picTureDT2")->isVisible());
    EXPECT_EQ(d.Control("frmSelectedColor")->x(), 470);
    for (int k = 1; k <= 15; ++k) {
        auto* box = static_cast<QCheckBox*>(d.Control("chkColors" + std::to_string(k)));
        EXPECT_EQ(box->x(), 555) << "chkColors " << k;
        EXPECT_TRUE(box->isVisible() && box->isChecked()) << "chkColors " << k;
    }
    const char* tools[] = {"optSingle",         "optFill",  "optLine", "cmdMirrorHorizontal",
                           "cmdMirrorVertical", "cmdClear", "cmdUndo", "cmdRefresh",
                           "cmdToACC"};
    for (const char* name : tools) {
        EXPECT_EQ(d.Control(name)->x(), 582) << name;
    }
    EXPECT_EQ(d.Button("cmdMirrorHorizontal")->text(), "Mirror &Horizontally");
    EXPECT_EQ(d.Button("cmdToACC")->text(), "Send to &ACC");
    EXPECT_EQ(d.Button("optSingle")->text(), "Single");
    // The starting state: the single-cell tool, colour 15, nothing to undo, and no visible option
    // for colour 0.
    EXPECT_TRUE(d.Button("optSingle")->isChecked());
    EXPECT_TRUE(d.Button("optColor15")->isChecked());
    EXPECT_FALSE(d.Control("cmdUndo")->isEnabled());
    EXPECT_FALSE(d.Control("optColor0")->isVisible());
    EXPECT_EQ(d.Control("lblToolTipText")->geometry(), QRect(-544, -32, 2000, 2000));
}

TEST(frmTemplate, TheScreenShowsTheCellsBarsAndBackground) {
    DesignApp d(12); // colour 15 of palette 12 is 8400AD
    EXPECT_EQ(d.CellPixel(1, 1), qRgb(0x84, 0x00, 0xAD));
    EXPECT_EQ(d.ScreenPixel(26.5, 20), qRgb(30, 30, 30)); // the gap after cell (1, 1)
    // Column 16 ends at 16 * 14 + 12 = 236, so the bar fills the gap between columns 16 and 17.
    // The level bar lies likewise between rows 16 and 17.
    EXPECT_EQ(d.ScreenPixel(236, 100), qRgb(255, 0, 0));  // the upright bar
    EXPECT_EQ(d.ScreenPixel(100, 237), qRgb(255, 0, 0));  // the level bar
    // This point is in the margin before the grid, which starts at 14. Later tests read the
    // background at the same place.
    EXPECT_EQ(d.ScreenPixel(2, 2), qRgb(30, 30, 30));
    EXPECT_EQ(d.ScreenPixel(486, 50), qRgb(30, 30, 30)); // the colour selector beside optColor(1)
    EXPECT_EQ(d.ScreenPixel(491 + 5, 428 + 5), qRgb(0x84, 0x00, 0xAD)); // the small preview
    // Eight pixels below the legend's top at 37, so inside its first entry.
    const QRgb legend1 = d.ScreenPixel(495, 45);
    EXPECT_EQ(legend1, Rgb(d.f.module.PaletteColors(1, 12)));
    // Somewhere in cell (1, 1) its number is written in the shifted colour.
    const QImage shot = d.View().grab().toImage();
    // One differing pixel among the cell's 12 by 12 is enough, so the check does not depend on the
    // font or on the digits' exact place.
    bool numbered = false;
    for (int y = 14; y < 26; ++y) {
        for (int x = 14; x < 26; ++x) {
            numbered = numbered || shot.pixel(x, y) != qRgb(0x84, 0x00, 0xAD);
        }
    }
    EXPECT_TRUE(numbered);
}

// The converted picture has varied cells, so a swapped row and column or an offset of one would
// show here, which it could not in a pattern of one colour.
TEST(frmTemplate, EveryCellOfAConvertedPictureShowsItsPaletteColour) {
    DesignApp d(1);
    d.f.main->cmdClosest_Click(); // the sample picture
    QTest::mouseClick(d.f.main->Control("picTureD6"), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(d.f.module.CurrentPalette, 6);
    // One grab serves all 1024 comparisons; the palette and pattern must not change until the loop
    // ends.
    const QImage shot = d.View().grab().toImage();
    const QImage preview = d.Control("picTureDT")->grab().toImage();
    for (int r = 1; r <= 32; ++r) {
        for (int c = 1; c <= 32; ++c) {
            const QRgb expected = Rgb(d.Color(d.f.module.PatternGrid(r, c)));
            // The cell's corner is at (14 * c, 14 * r) and the probe one pixel further in, clear
            // of the number. In the preview the same cell is pixel (c - 1, r - 1), since images
            // count from 0.
            ASSERT_EQ(shot.pixel(14 * c + 1, 14 * r + 1), expected)
                << "cell at row " << r << ", column " << c;
            ASSERT_EQ(preview.pixel(c - 1, r - 1), expected) << "preview at row " << r << ", column " << c;
        }
    }
    // With this environment variable set, the grabbed window is also written to the path it names,
    // for looking at by eye. Without it nothing is saved.
    if (const char* path = std::getenv("TESSELLON_DESIGN_SHOT")) {
        shot.save(path);
    }
}

TEST(frmTemplate, SingleFillAndLinePaintThroughRealClicks) {
    DesignApp d(1);
    d.Click("optColor4");
    EXPECT_EQ(d.f.module.SelectedColor, 4);

    d.ClickCell(2, 3);
    EXPECT_EQ(d.f.module.PatternGrid(2, 3), 4);
    // The neighbour keeps its 15: the single tool changes the clicked cell alone.
    EXPECT_EQ(d.f.module.PatternGrid(2, 4), 15);
    EXPECT_TRUE(d.Control("cmdUndo")->isEnabled());
    EXPECT_EQ(d.CellPixel(2, 3), Rgb(d.Color(4)));
    // Pixel (2, 1) is x 2, y 1, which is column 3, row 2.
    EXPECT_EQ(d.Control("picTureDT")->grab().toImage().pixel(2, 1), Rgb(d.Color(4)));

    d.Click("optLine");
    d.Click("optColor9");
    // With the line tool the first click stores the starting point, which the next line reads from
    // the model; the second click draws the line.
    d.ClickCell(2, 1);
    EXPECT_EQ(d.View().Model().line.LineStartColumn, 1);
    d.ClickCell(3, 3);
    EXPECT_EQ(d.f.module.PatternGrid(2, 1), 9);
    // From (2, 1) to (3, 3) the middle column lies halfway between rows 2 and 3. The line takes
    // row 3 there, so (3, 2) is painted and (2, 2) is not.
    EXPECT_EQ(d.f.module.PatternGrid(3, 2), 9);
    EXPECT_EQ(d.f.module.PatternGrid(3, 3), 9);
    EXPECT_EQ(d.f.module.PatternGrid(2, 2), 15);

    d.Click("optFill");
    d.Click("optColor2");
    // The fill spreads from (20, 20) over the connected cells of colour 15. Cell (2, 2) has
    // painted neighbours on three sides but is open towards (1, 2), so it is filled too.
    d.ClickCell(20, 20);
    int twos = 0;
    for (int r = 1; r <= 32; ++r) {
        for (int c = 1; c <= 32; ++c) {
            twos += d.f.module.PatternGrid(r, c) == 2;
        }
    }
    // The four are (2, 3) in colour 4 and (2, 1), (3, 2) and (3, 3) in colour 9.
    EXPECT_EQ(twos, 1024 - 4); // all but the painted cells
    EXPECT_EQ(d.CellPixel(32, 32), Rgb(d.Color(2)));
}

TEST(frmTemplate, RightClickPicksTheColourAndADoubleClickPaintsOnce) {
    DesignApp d(1);
    // Written straight into the shared grid, past the window, so it makes no undo step. The window
    // shows it after the refresh.
    d.f.module.PatternGrid(5, 5) = 9;
    d.f.app.RefreshDesignView();
    d.ClickCell(5, 5, Qt::RightButton);
    EXPECT_TRUE(d.Button("optColor9")->isChecked());
    EXPECT_EQ(d.f.module.SelectedColor, 9);
    // Picking a colour is not an edit, so there is still nothing to undo.
    EXPECT_FALSE(d.Control("cmdUndo")->isEnabled());

    // The second press of a double click is the cell's double click: one paint, one undo copy.
    d.DoubleClickAt(QPoint(20, 20));
    EXPECT_EQ(d.f.module.PatternGrid(1, 1), 9);
    // The undo copy shows that the paint happened once. A second paint would have copied the grid
    // after the first, and this cell would read 9.
    EXPECT_EQ(d.f.module.UndoGrid(1, 1), 15);
}

TEST(frmTemplate, UndoClearAndMirrorButtons) {
    DesignApp d(1);
    d.Click("optColor6");
    d.ClickCell(1, 1);
    // The horizontal mirror moves column c to 33 - c, so the 6 goes from (1, 1) to (1, 32). The
    // vertical one does the same with rows and takes it on to (32, 32).
    d.Click("cmdMirrorHorizontal");
    EXPECT_EQ(d.f.module.PatternGrid(1, 32), 6);
    EXPECT_EQ(d.f.module.PatternGrid(1, 1), 15);
    EXPECT_EQ(d.CellPixel(1, 32), Rgb(d.Color(6)));
    d.Click("cmdMirrorVertical");
    EXPECT_EQ(d.f.module.PatternGrid(32, 32), 6);
    EXPECT_TRUE(d.Control("cmdUndo")->isEnabled());

    // A single Undo goes back past both mirrors to the state before the paint, and the button is
    // then off. The mirrors therefore add no undo step of their own.
    d.Click("cmdUndo");
    EXPECT_EQ(d.f.module.PatternGrid(32, 32), 15);
    EXPECT_EQ(d.f.module.PatternGrid(1, 1), 15);
    EXPECT_FALSE(d.Control("cmdUndo")->isEnabled());
    EXPECT_EQ(d.CellPixel(32, 32), Rgb(d.Color(15)));

    d.Click("optLine");
    // Leaves a line half drawn. Clear must forget its starting point and go back to the single
    // tool, or a later click could finish a line on a pattern that is gone.
    d.ClickCell(4, 4);
    d.Click("cmdClear");
    EXPECT_TRUE(d.Button("optSingle")->isChecked());
    EXPECT_EQ(d.View().Model().line, LineToolState{});
    // Clear fills the grid with the selected colour, here 6, and not with 15. It is an edit like
    // the others and can be undone.
    EXPECT_EQ(d.f.module.PatternGrid(17, 9), 6);
    EXPECT_EQ(d.CellPixel(17, 9), Rgb(d.Color(6)));
    d.Click("cmdUndo");
    EXPECT_EQ(d.f.module.PatternGrid(17, 9), 15);
}

// "Redo" sits beside "&Undo" in its place; the buttons and Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y walk
// the history, and each is on only while there is something to walk to.
TEST(frmTemplate, UndoAndRedoWalkTheHistoryByButtonsAndKeys) {
    DesignApp d(1);
    // Shortcuts reach the active window only, so the test waits until this one is active before
    // sending keys.
    d.View().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d.View()));
    const QRect undo = d.Control("cmdUndo")->geometry();
    const QRect redo = d.Control("cmdRedo")->geometry();
    EXPECT_EQ(undo.top(), redo.top());
    EXPECT_EQ(undo.height(), redo.height());
    EXPECT_GT(redo.left(), undo.right());
    EXPECT_EQ(undo.left(), 582);
    // Both buttons share the width that cmdRefresh has to itself, so Redo must end where that
    // button ends.
    EXPECT_EQ(redo.right(), d.Control("cmdRefresh")->geometry().right()); // within the column
    EXPECT_EQ(d.Button("cmdRedo")->text(), "Redo");
    EXPECT_FALSE(d.Control("cmdRedo")->isEnabled());

    // Copies of the pattern: [0] as opened, [1] after the single paint, [2] after the line, [3]
    // after the fill. The walk below is checked against these whole tables.
    std::vector<PatternTable> states{d.f.module.PatternGrid};
    d.Click("optColor4");
    d.ClickCell(1, 1);
    states.push_back(d.f.module.PatternGrid);
    d.Click("optLine");
    d.Click("optColor9");
    // Two clicks make one line and so one history step: the Undo from states[2] must land on
    // states[1], with no stop at the first click.
    d.ClickCell(5, 1);
    d.ClickCell(5, 32);
    states.push_back(d.f.module.PatternGrid);
    d.Click("optFill");
    d.Click("optColor2");
    d.ClickCell(20, 20);
    states.push_back(d.f.module.PatternGrid);
    // Makes sure that the line really crosses row 5. Otherwise states[1] and states[2] could be
    // equal and the steps between them would prove nothing.
    ASSERT_EQ(d.f.module.PatternGrid(5, 16), 9);

    // Sends the key to the native window, so that shortcuts are looked up as for a real key press,
    // then handles pending events so that their effects are in place before the checks.
    auto key = [&](Qt::Key k, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(d.View().windowHandle(), k, modifiers);
        QCoreApplication::processEvents();
    };
    key(Qt::Key_Z, Qt::ControlModifier);
    // The first Undo takes back the fill. Standing in the middle of the history, the window must
    // offer both directions.
    EXPECT_EQ(d.f.module.PatternGrid, states[2]);
    EXPECT_EQ(d.CellPixel(20, 20), Rgb(d.Color(15)));
    EXPECT_TRUE(d.Control("cmdUndo")->isEnabled());
    EXPECT_TRUE(d.Control("cmdRedo")->isEnabled());
    d.Click("cmdUndo");
    EXPECT_EQ(d.f.module.PatternGrid, states[1]);
    EXPECT_EQ(d.CellPixel(5, 16), Rgb(d.Color(15)));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(d.f.module.PatternGrid, states[0]);
    EXPECT_FALSE(d.Control("cmdUndo")->isEnabled());
    key(Qt::Key_Z, Qt::ControlModifier); // nothing left: nothing changes
    EXPECT_EQ(d.f.module.PatternGrid, states[0]);

    d.Click("cmdRedo");
    EXPECT_EQ(d.f.module.PatternGrid, states[1]);
    EXPECT_EQ(d.CellPixel(1, 1), Rgb(d.Color(4)));
    // Ctrl+Shift+Z and Ctrl+Y both redo; one step is made with each, ending at the newest state
    // with Redo off.
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(d.f.module.PatternGrid, states[2]);
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(d.f.module.PatternGrid, states[3]);
    EXPECT_FALSE(d.Control("cmdRedo")->isEnabled());
    EXPECT_TRUE(d.Control("cmdUndo")->isEnabled());

    // An edit after an Undo: what was undone is gone.
    key(Qt::Key_Z, Qt::ControlModifier);
    // Choosing another tool keeps the selected colour, so the next click paints with the fill's
    // colour 2.
    d.Click("optSingle");
    d.ClickCell(30, 30);
    EXPECT_FALSE(d.Control("cmdRedo")->isEnabled());
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(d.f.module.PatternGrid(30, 30), 2);
    // The undone fill would have made this cell 2. It stays 15 because the new edit dropped the
    // fill from the history and Ctrl+Y finds nothing.
    EXPECT_EQ(d.f.module.PatternGrid(20, 20), 15);

    // Another result opened: a new history, neither offered.
    QTest::mouseClick(d.f.main->Control("picTureD5"), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(d.Control("cmdUndo")->isEnabled());
    EXPECT_FALSE(d.Control("cmdRedo")->isEnabled());
    const PatternTable opened = d.f.module.PatternGrid;
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(d.f.module.PatternGrid, opened);
}

// Every cell reads its own value, caption and tooltip, as its look follows the last refresh.
void ExpectCellsReadTheirValues(DesignApp& d, const std::string& what) {
    for (int r = 1; r <= 32; ++r) {
        for (int c = 1; c <= 32; ++c) {
            const LabelModel& cell = d.View().Model().lblCell(CellNumber(r, c));
            const std::string value = std::to_string(d.f.module.PatternGrid(r, c));
            // An empty caption is accepted, as cells can be shown without a number; the tooltip
            // has no such exception. A failed ASSERT leaves this helper only, and the calling test
            // goes on.
            ASSERT_TRUE(cell.caption.empty() || cell.caption == value)
                << what << ": caption " << cell.caption << " at row " << r << ", column " << c;
            ASSERT_EQ(cell.toolTip, value) << what << " at row " << r << ", column " << c;
        }
    }
}

TEST(frmTemplate, PaintedCellsReadTheirOwnValueInEveryStyle) {
    DesignApp d(1);
    d.f.main->cmdClosest_Click(); // the sample picture: many colours, no symmetry
    QTest::mouseClick(d.f.main->Control("picTureD6"), Qt::LeftButton, {}, QPoint(10, 10));
    const int unticked = d.f.module.PatternGrid(1, 2) == 2 ? 3 : 2; // not the colour cell (1, 2) holds
    // Unticked before the refresh, so that the refreshed look already treats this colour as left
    // out. Cells painted later must follow that look.
    static_cast<QCheckBox*>(d.Control("chkColors" + std::to_string(unticked)))->setChecked(false);
    d.Click("cmdRefresh");

    // "Numbers" unticked after the refresh: the painted cell reads its new value, as it did before.
    d.ClickMain("chkNumbers");
    d.Click("optColor1");
    d.ClickCell(1, 1);
    EXPECT_EQ(d.View().Model().lblCell(1).caption, "1");
    EXPECT_EQ(d.ToolTipAt(&d.Grid(), d.Grid().CellCentre(1)), "1");
    d.Click("optColor" + std::to_string(unticked));
    d.ClickCell(1, 2); // an unticked colour: white, no number, and the tooltip of its new value
    EXPECT_EQ(d.View().Model().lblCell(2).caption, "");
    EXPECT_EQ(d.CellPixel(1, 2), qRgb(255, 255, 255));
    EXPECT_EQ(d.ToolTipAt(&d.Grid(), d.Grid().CellCentre(2)), QString::number(unticked));
    // Swaps the columns, so the painted cells' values move and captions and tooltips must move
    // with them; a cell that kept its old text is caught by the full check.
    d.Click("cmdMirrorHorizontal");
    ExpectCellsReadTheirValues(d, "numbers shown, then a mirror");

    // Printer friendly without numbers: the cells are numbered, and painting keeps them white.
    d.ClickMain("chkPrinterFriendly");
    d.Click("cmdRefresh");
    d.Click("cmdMirrorHorizontal");
    ExpectCellsReadTheirValues(d, "printer friendly, then a mirror");
    d.Click("optColor4");
    d.ClickCell(3, 3);
    EXPECT_EQ(d.View().Model().lblCell(CellNumber(3, 3)).caption, "4");
    EXPECT_EQ(d.CellPixel(3, 3), qRgb(255, 255, 255));
    // This point is the left edge of column 3, six pixels below the top of row 3.
    EXPECT_EQ(d.ScreenPixel(14 * 3, 14 * 3 + 6), qRgb(0, 0, 0)); // its border
    d.Click("cmdMirrorVertical");
    ExpectCellsReadTheirValues(d, "printer friendly, then a paint and a mirror");
    // The vertical mirror moved row 3 to row 33 - 3 = 30, and the painted cell must still be white
    // there.
    EXPECT_EQ(d.CellPixel(30, 3), qRgb(255, 255, 255));
}

// After every edit the window shows what a refresh with the same options shows, background and
// grid alike; printer friendly, the background follows whether any cell is printed white.
TEST(frmTemplate, AnEditLeavesTheWindowAsARefreshWould) {
    DesignApp d(1);
    d.ClickMain("chkPrinterFriendly");
    d.Click("cmdRefresh");
    // The grid's place in the window, used below to cut the same area out of both grabs.
    const QRect gridArea = d.Grid().geometry();
    const QRgb dark = Rgb(d.View().Model().styledBy.background);
    const QRgb white = qRgb(255, 255, 255);
    // Were the two colours equal, the background checks below could not tell one state from the
    // other.
    ASSERT_NE(dark, white);
    // One edit with the background expected after it. The steps share one pattern and build on
    // each other, so their order matters.
    struct Step {
        const char* what;
        std::function<void()> edit;
        QRgb background;
    };
    const Step steps[] = {
        {"legend box 13 unticked, colour 13, Clear",
         [&] {
             // After Clear the grid holds nothing but 13, whose box is unticked, so no cell is
             // printed white and the background stays dark. A single cell in the ticked colour 8
             // is enough to turn it white.
             d.Click("chkColors13");
             d.Click("optColor13");
             d.Click("cmdClear");
         },
         dark},
        {"one cell painted with colour 8", [&] { d.Click("optColor8"), d.ClickCell(4, 5); }, white},
        {"the paint undone", [&] { d.Click("cmdUndo"); }, dark},
        {"and redone", [&] { d.Click("cmdRedo"); }, white},
        {"undone again", [&] { d.Click("cmdUndo"); }, dark},
        {"colour 8 again, then a mirror", [&] { d.ClickCell(1, 1), d.Click("cmdMirrorVertical"); }, white},
        {"filled with the unticked colour",
         [&] {
             // The mirror before this moved the lone 8 from (1, 1) to (32, 1), the cell clicked
             // here. The fill replaces it with 13, so the grid is again without a white cell.
             d.Click("optColor13");
             d.Click("optFill");
             d.ClickCell(32, 1);
         },
         dark},
    };
    // The edited window is grabbed before the refresh and again after it. The two must agree in
    // the background and in the grid, which shows that an edit restyles as much as a full refresh
    // does.
    for (const Step& step : steps) {
        step.edit();
        const QImage edited = d.View().grab().toImage();
        EXPECT_EQ(edited.pixel(2, 2), step.background) << step.what;
        d.Click("cmdRefresh");
        const QImage refreshed = d.View().grab().toImage();
        EXPECT_EQ(refreshed.pixel(2, 2), edited.pixel(2, 2)) << step.what;
        EXPECT_EQ(refreshed.copy(gridArea), edited.copy(gridArea)) << step.what;
    }
}

TEST(frmTemplate, AnOperationRepaintsTheGridOnce) {
    DesignApp d(1);
    // A window that is not exposed gets no paint events, so the count would stay at 0.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.View()));
    EventCounter counter(QEvent::Paint);
    // Handles the paints still pending from opening the window before the filter goes in, so they
    // are not counted.
    QCoreApplication::processEvents();
    d.Grid().installEventFilter(&counter);
    d.Click("optFill");
    d.Click("optColor3");
    // The fill changes all 1024 cells, yet one paint event must cover them.
    d.ClickCell(8, 8);
    // Paints are posted and not done at once, so the events have to be handled before the count is
    // read.
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.count, 1);
    counter.count = 0;
    d.Click("cmdMirrorVertical");
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.count, 1);
    d.Grid().removeEventFilter(&counter);
}

TEST(frmTemplate, LoadingAPatternStartsANewHistory) {
    DesignApp d(1);
    d.Click("optColor6");
    d.ClickCell(1, 1);
    d.Click("cmdRefresh");
    // The chooser counts from 0, so 3 selects palette 4. Neither this nor the refresh loads
    // another pattern, so the paint can still be undone.
    d.View().cmbPalette_Click(3);
    EXPECT_TRUE(d.Control("cmdUndo")->isEnabled()) << "the same pattern, refreshed in another palette";

    QTest::mouseClick(d.f.main->Control("picTureD5"), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(d.Control("cmdUndo")->isEnabled()) << "another result opened";
    // Colour 6 is still selected, which makes this cell the mark recognised at the end of the
    // test.
    d.ClickCell(2, 2);
    EXPECT_TRUE(d.Control("cmdUndo")->isEnabled()) << "the next edit";

    d.DoubleClickAt(QPoint(491 + 5, 428 + 5)); // into the collection
    d.f.app.ShowCollection();
    auto& list = *static_cast<QListWidget*>(d.f.app.collection->Control("lstNames"));
    // A list takes mouse input in its viewport, so the click goes there, at the centre of the
    // first entry.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(0)).center());
    QTest::mouseClick(d.f.app.collection->Control("cmdDesignView"), Qt::LeftButton);
    EXPECT_FALSE(d.Control("cmdUndo")->isEnabled()) << "a collection entry opened";
    // The 6 painted before the double click on the preview shows that the opened entry is the
    // pattern stored then. Opening it replaced the history although the cells are the same.
    EXPECT_EQ(d.f.module.PatternGrid(2, 2), 6);
}

TEST(frmTemplate, ClosingForgetsTheWindowButNotTheSharedState) {
    DesignApp d(5);
    // Changes state of the window itself (a legend box, the tool) as well as shared state (the
    // colour and the pattern), to see which part survives the close.
    static_cast<QCheckBox*>(d.Control("chkColors3"))->setChecked(false);
    d.Click("optFill");
    d.Click("optColor7");
    d.ClickCell(1, 1);
    ASSERT_TRUE(d.Control("cmdUndo")->isEnabled());
    d.CloseView();
    EXPECT_FALSE(d.f.app.designView);

    // With no window open, a refresh creates one from the shared state.
    d.f.app.RefreshDesignView();
    ASSERT_TRUE(d.f.app.designView);
    EXPECT_TRUE(static_cast<QCheckBox*>(d.Control("chkColors3"))->isChecked());
    EXPECT_TRUE(d.Button("optSingle")->isChecked());
    // The option of the colour the window paints with, not optColor(15).
    EXPECT_TRUE(d.Button("optColor7")->isChecked());
    EXPECT_FALSE(d.Button("optColor15")->isChecked());
    // The button follows the window's history, which is new. It is off although the module's
    // UndoGrid still holds the 15s from before the fill, as checked below.
    EXPECT_FALSE(d.Control("cmdUndo")->isEnabled());
    EXPECT_EQ(d.f.module.SelectedColor, 7);
    EXPECT_EQ(d.f.module.CurrentPalette, 5);
    EXPECT_EQ(d.f.module.PatternGrid(32, 32), 7);
    EXPECT_EQ(d.f.module.UndoGrid(32, 32), 15);
    d.Click("optColor9");
    d.CloseView();
    d.f.app.RefreshDesignView();
    EXPECT_TRUE(d.Button("optColor9")->isChecked());
    // The new window starts with the single tool, so this changes one cell, in the colour chosen
    // before the second close.
    d.ClickCell(1, 1);
    EXPECT_EQ(d.f.module.PatternGrid(1, 1), 9);
}

// A number out of range is corrected in the text box itself: 250 becomes 100 and -1 becomes 0.
// Text that is not a plain number stays as typed, and its leading number is used, or 0 if it has
// none.
TEST(frmTemplate, ARefreshClampsTheMainWindowsTextsAndReadsTheRest) {
    DesignApp d(1);
    d.SetOption("txtCellSide", "250");
    d.SetOption("txtCellBetween", "abc");
    d.SetOption("txtR", "12abc");
    d.SetOption("txtG", "-1");
    d.Click("cmdRefresh");
    auto text = [&](const char* name) { return static_cast<QLineEdit*>(d.f.main->Control(name))->text(); };
    EXPECT_EQ(text("txtCellSide"), "100");
    EXPECT_EQ(text("txtCellBetween"), "abc");
    EXPECT_EQ(text("txtR"), "12abc");
    EXPECT_EQ(text("txtG"), "0");
    // The side is 100 and the gap "abc" counts as 0, so column 2 starts at 2 * (100 + 0) = 200.
    EXPECT_EQ(d.View().Model().lblCell(2).place.left, 200);
    // Red is the 12 of "12abc", green the corrected 0, and blue the untouched default of 30.
    EXPECT_EQ(d.ScreenPixel(2, 2), qRgb(12, 0, 30));
}

TEST(frmTemplate, FractionalCellsAreDrawnWhereTheyLie) {
    DesignApp d(12);
    d.SetOption("txtCellSide", "12.5");
    d.SetOption("txtCellBetween", "0.5");
    d.Click("cmdRefresh");
    // Cell (1, 1) spans x 13 to 25.5: pixel 25 is half cell, half background.
    const QColor half = QColor::fromRgb(d.ScreenPixel(25, 20));
    EXPECT_EQ(d.ScreenPixel(14, 14), qRgb(0x84, 0x00, 0xAD));
    // Red is (132 + 30) / 2 = 81 and blue (173 + 30) / 2, about 101. The tolerance of 2 allows for
    // rounding in the blending.
    EXPECT_NEAR(half.red(), (0x84 + 30) / 2, 2);
    EXPECT_NEAR(half.blue(), (0xAD + 30) / 2, 2);
    EXPECT_EQ(d.ScreenPixel(26, 20), qRgb(0x84, 0x00, 0xAD)); // cell (1, 2) starts at 26
}

TEST(frmTemplate, TheChooserShowsAnotherPalette) {
    DesignApp d(1);
    // The argument is the position in the list, counted from 0, so 6 stands for palette 7.
    d.View().cmbPalette_Click(6);
    EXPECT_EQ(d.f.module.CurrentPalette, 7);
    EXPECT_EQ(static_cast<QComboBox*>(d.Control("cmbPalette"))->currentText(), "Palette 7");
    EXPECT_EQ(d.CellPixel(1, 1), Rgb(d.f.module.PaletteColors(15, 7)));
}

TEST(frmTemplate, DoubleClicksGiveRandomColoursWithTooltips) {
    // The values are whole 256ths, so scaling by 256 gives exactly 12, 200 and 7. The second
    // double click below gets the same colour, as the script of three starts again at its end.
    DesignApp d(1, {12 / 256.f, 200 / 256.f, 7 / 256.f});
    d.DoubleClickAt(QPoint(650, 470)); // below the tool column, right of the grid
    EXPECT_EQ(d.ScreenPixel(2, 2), qRgb(12, 200, 7));
    EXPECT_EQ(d.Control("lblToolTipText")->toolTip(), "R: 12, G: 200, B: 7");
    // In a gap of the grid the background answers.
    EXPECT_EQ(d.ToolTipAt(&d.Grid(), QPoint(12.5, 3)), "R: 12, G: 200, B: 7");

    d.DoubleClickAt(QPoint(236, 100));
    EXPECT_EQ(d.ScreenPixel(236, 100), qRgb(12, 200, 7));
    EXPECT_EQ(d.View().Model().lblVertLine.toolTip, "R: 12, G: 200, B: 7");

    // A refresh restores the background and bar colours from the options, but the background's
    // tooltip keeps the last random colour.
    d.Click("cmdRefresh");
    EXPECT_EQ(d.ScreenPixel(2, 2), qRgb(30, 30, 30));
    EXPECT_EQ(d.ScreenPixel(236, 100), qRgb(255, 0, 0));
    EXPECT_EQ(d.Control("lblToolTipText")->toolTip(), "R: 12, G: 200, B: 7");
}

TEST(frmTemplate, OnlyTheBackgroundAndTheBarsTakeColourDoubleClicks) {
    DesignApp d(1, {0.1f, 0.2f, 0.3f});
    d.DoubleClickAt(QPoint(478, 63));  // the colour selector's frame, between its buttons
    d.DoubleClickAt(QPoint(520, 45));  // legend entry 1
    d.DoubleClickAt(QPoint(120, 120)); // a cell
    EXPECT_EQ(d.ScreenPixel(2, 2), qRgb(30, 30, 30));
    EXPECT_TRUE(d.Control("lblToolTipText")->toolTip().isEmpty());
    d.DoubleClickAt(QPoint(26, 100)); // a gap between two cells is background
    // 0.1, 0.2 and 0.3 times 256 are 25.6, 51.2 and 76.8; the fractions are cut off, not rounded.
    EXPECT_EQ(d.ScreenPixel(2, 2), qRgb(25, 51, 76));
    EXPECT_EQ(d.Control("lblToolTipText")->toolTip(), "R: 25, G: 51, B: 76");
}

TEST(frmTemplate, AccessKeysPressTheButtons) {
    DesignApp d(1);
    d.View().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d.View()));
    // Clear paints with the selected colour, so choosing 8 first gives a change that the wait
    // below can see.
    d.Click("optColor8");
    QTest::keyClick(d.View().windowHandle(), Qt::Key_C, Qt::AltModifier);
    // A shortcut presses its button with a short animation before the click arrives.
    for (int i = 0; i < 100 && d.f.module.PatternGrid(1, 1) != 8; ++i) {
        QTest::qWait(10);
    }
    EXPECT_EQ(d.f.module.PatternGrid(1, 1), 8);
    // Alt+U presses Undo, which brings the 15 back. This wait, like the one before, gives up after
    // 100 tries of 10 ms, and the check that follows then fails.
    QTest::keyClick(d.View().windowHandle(), Qt::Key_U, Qt::AltModifier);
    for (int i = 0; i < 100 && d.f.module.PatternGrid(1, 1) != 15; ++i) {
        QTest::qWait(10);
    }
    EXPECT_EQ(d.f.module.PatternGrid(1, 1), 15);
}

TEST(frmTemplate, RefreshingKeepsTheWindowShownAndActive) {
    DesignApp d(1);
    d.View().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d.View()));
    // Counts Hide events, because a window hidden and shown again within one operation would look
    // unchanged afterwards.
    EventCounter counter(QEvent::Hide);
    d.View().installEventFilter(&counter);
    // Send to ACC by its access key: it answers only while the window is active.
    auto sendByKey = [&](const std::string& what) {
        // The number of prompts so far. Send to ACC asks for input through the platform, so one
        // more prompt proves that the key press arrived.
        const qsizetype before = d.f.platform.inputPrompts.size();
        QTest::keyClick(d.View().windowHandle(), Qt::Key_A, Qt::AltModifier);
        for (int i = 0; i < 100 && d.f.platform.inputPrompts.size() == before; ++i) {
            QTest::qWait(10);
        }
        EXPECT_EQ(d.f.platform.inputPrompts.size(), before + 1) << "Alt+A after " << what;
        EXPECT_TRUE(d.View().isVisible() && d.View().isActiveWindow()) << what;
        EXPECT_EQ(counter.count, 0) << what;
    };

    // A value other than the default, so that the model's cellSide shows when the refresh by Alt+R
    // has run.
    d.SetOption("txtCellSide", "13");
    QTest::keyClick(d.View().windowHandle(), Qt::Key_R, Qt::AltModifier);
    for (int i = 0; i < 100 && d.View().Model().cellSide != 13; ++i) {
        QTest::qWait(10);
    }
    ASSERT_EQ(d.View().Model().cellSide, 13);
    sendByKey("Alt+R");

    // Down in the closed chooser moves to the next entry, from palette 1 to 2, and so goes through
    // the control's own signal.
    QTest::keyClick(d.Control("cmbPalette"), Qt::Key_Down);
    ASSERT_EQ(d.f.module.CurrentPalette, 2);
    sendByKey("a palette chosen");

    QTest::mouseClick(d.f.main->Control("picTureD9"), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(d.f.module.CurrentPalette, 9);
    sendByKey("a preview click");
    d.View().removeEventFilter(&counter);
}

// The indicator as the control paints it lies whole inside the control, centred in its height, and
// in its width too when the control has no caption; and the screen shows its edges.
TEST(frmTemplate, SmallControlsDrawTheirIndicatorsWholeAndCentred) {
    DesignApp d(1);
    std::vector<std::string> names = {"optSingle", "optFill", "optLine"};
    for (int k = 1; k <= 15; ++k) {
        names.push_back("chkColors" + std::to_string(k));
        names.push_back("optColor" + std::to_string(k));
    }
    for (const std::string& name : names) {
        QAbstractButton* button = d.Button(name);
        // Built by hand from the button's state, since the button's own initStyleOption is
        // protected. The text is set because a style may place the indicator by it.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
        const QRect box = button->rect();
        const QRect indicator = button->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button);
        EXPECT_TRUE(box.contains(indicator)) << name << ": " << indicator.x() << "," << indicator.y() << " "
                                             << indicator.width() << "x" << indicator.height();
        // The indicator may be at most 2 pixels lower than its control, so a tiny one would not
        // pass.
        EXPECT_GE(indicator.height(), box.height() - 2) << name;
        // Compares the space above with the space below. A difference of 1 is allowed, as an odd
        // number of spare pixels cannot be split evenly.
        EXPECT_LE(std::abs(indicator.top() - (box.bottom() - indicator.bottom())), 1) << name;
        if (button->text().isEmpty()) {
            EXPECT_LE(std::abs(indicator.left() - (box.right() - indicator.right())), 1) << name;
        }
    }
    // The legend box's outline shows on its right edge as on its left; a cut-off box has none there.
    const QImage box = d.Control("chkColors1")->grab().toImage();
    const int middle = box.height() / 2;
    EXPECT_EQ(box.pixel(0, middle), box.pixel(box.width() - 1, middle));
    // A point inside the box must differ from the edge, or the two equal edges could simply both
    // be blank.
    EXPECT_NE(box.pixel(0, middle), box.pixel(box.width() / 2 - 3, middle));
}

TEST(frmTemplate, CellsAndLegendEntriesAnswerTooltips) {
    DesignApp d(1);
    // Row 3, column 2 is not on the diagonal, so swapping the two would read another cell and
    // fail.
    d.f.module.PatternGrid(3, 2) = 11;
    d.f.app.RefreshDesignView();
    EXPECT_EQ(d.ToolTipAt(&d.Grid(), d.Grid().CellCentre(CellNumber(3, 2))), "11");
    QWidget* legend = d.Control("lblColors");
    // Entries are 26 high, so y = 26 * 4 + 5 lies 5 pixels into the fifth.
    EXPECT_EQ(d.ToolTipAt(legend, QPoint(5, 26 * 4 + 5)), "5");
}

TEST(frmTemplate, TheSmallPreviewAndSendToACCCallTheirSubsystems) {
    DesignApp d(2);
    const int before = d.f.module.AcsLast;
    // A double click on the small preview adds the pattern to the collection, so the index of the
    // last entry rises by one.
    d.DoubleClickAt(QPoint(491 + 5, 428 + 5));
    EXPECT_EQ(d.f.module.AcsLast, before + 1);
    d.Click("cmdToACC");
    EXPECT_EQ(d.f.platform.inputPrompts.size(), 1);
}

TEST(frmTemplate, FourAndMixShowTheWholeBlock) {
    DesignApp d(1);
    // The option belongs to the main window; the refresh after it brings the other three previews
    // into view.
    QTest::mouseClick(d.f.main->Control("optMix"), Qt::LeftButton, {}, QPoint(5, 5));
    d.Click("cmdRefresh");
    for (const char* name : {"picTureDT", "picTureDT2", "picTureDT3", "picTureDT4"}) {
        EXPECT_TRUE(d.Control(name)->isVisible()) << name;
    }
    // x is 491 + 32 = 523, directly to the right of the first preview with no gap.
    EXPECT_EQ(d.Control("picTureDT4")->geometry(), QRect(523, 428, 32, 32));
    d.Click("optColor1");
    d.ClickCell(1, 1);
    // Cell (1, 1) appears in this preview's opposite corner, pixel (31, 31), so a paint must reach
    // the turned copies as well as the first preview.
    EXPECT_EQ(d.Control("picTureDT4")->grab().toImage().pixel(31, 31), Rgb(d.Color(1)));
}

} // namespace
