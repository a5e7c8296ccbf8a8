// The View menu and the kept settings, through real keys and clicks on the real main window: the
// zoom scales the whole form from its layout table, "Mark the best two" frames the two best
// previews, and both, with the picture options, come back in the next run.
#include "support/CaptionFit.h"
#include "support/MainWindowFixture.h"

#include "../convert/PictureFixtures.h"
#include "app/MainWindowLayout.h"
#include "app/MainWindowZoom.h"
#include "convert/PaletteRanking.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <set>

namespace {

// Must run before any key is sent: the window handle exists only once the window has been created,
// and shortcuts work only in an active window. A failed ASSERT leaves this helper alone, and the
// calling test goes on.
void ShowActive(QtMainWindow& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Titles are compared with their mnemonic mark, so "View" would not find "Vi&ew". A function that
// returns a value can't use ASSERT, so a miss is recorded with ADD_FAILURE and null is returned.
QMenu* MenuTitled(const MainWindowFixture& f, const QString& title) {
    for (QAction* menu : f.window->menuBar()->actions()) {
        if (menu->text() == title) {
            return menu->menu();
        }
    }
    ADD_FAILURE() << "no menu " << title.toStdString();
    return nullptr;
}

// Picks `action` with the mouse from `menu`, popped up.
void ClickMenuItem(QMenu* menu, QAction* action) {
    // Stops here when MenuTitled or ItemTexted found nothing, before the null is used.
    ASSERT_TRUE(menu && action);
    // popup() returns at once, where exec() would block until the menu closes. The click has to
    // wait until the menu is exposed, and actionGeometry() is in the menu's own coordinates, as
    // mouseClick expects.
    menu->popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    // Closes a menu that the click left open, so that it can't take the input meant for the
    // window; on a closed menu this does nothing.
    menu->hide();
}

// Looks only at the menu's direct items. A submenu is reached through the item that opens it, then
// that item's menu().
QAction* ItemTexted(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    ADD_FAILURE() << "no item " << text.toStdString();
    return nullptr;
}

// Turns a table place into a QRect, so that it can be compared with a widget's geometry() in one
// check.
QRect Zoomed(const TwipRect& place, int zoom) {
    const PixelPlace p = ZoomedPlace(place, zoom);
    return {p.left, p.top, p.width, p.height};
}

// Sends the key to the native window, where shortcuts are looked up before a focused control gets
// the key. Needs a window that has been shown, because windowHandle() is null before that.
void PressZoom(MainWindowFixture& f, bool in) {
    if (in) {
        QTest::keyClick(f.window->windowHandle(), Qt::Key_Plus, Qt::ControlModifier);
    } else {
        QTest::keyClick(f.window->windowHandle(), Qt::Key_Minus, Qt::ControlModifier);
    }
}

// At `zoom`, the form and every control lie where the layout table puts them, scaled, no caption is
// cut, and the text grows with it.
void ExpectFormAt(MainWindowFixture& f, int zoom) {
    frmMain& form = f.Form();
    EXPECT_EQ(form.Zoom(), zoom);
    EXPECT_EQ(form.size(),
              QSize(ZoomedPixels(kMainOuterWidthTwips, zoom), ZoomedPixels(kMainOuterHeightTwips, zoom)));
    EXPECT_EQ(f.window->width(), form.width()) << "the window fits around the form";
    // geometry() is relative to the parent widget and the table's places are relative to the
    // frame, so the two compare directly for framed controls too.
    for (const ControlSpec& entry : MainWindowControls()) {
        const QRect place = Zoomed(entry.place, zoom);
        const QRect shown = form.Control(std::string(entry.name))->geometry();
        EXPECT_EQ(shown.topLeft(), place.topLeft()) << entry.name << " at " << zoom;
        EXPECT_EQ(shown.height(), place.height()) << entry.name << " at " << zoom;
        EXPECT_GE(shown.width(), place.width()) << entry.name << " at " << zoom; // a caption may widen it
    }
    for (int p = 1; p <= 16; ++p) {
        EXPECT_EQ(form.Control("picTureD" + std::to_string(p))->geometry(), Zoomed(PreviewPlace(p), zoom))
            << p;
        EXPECT_EQ(form.Control("lblPreviewNumber" + std::to_string(p))->geometry(),
                  Zoomed(PreviewNumberPlace(p), zoom))
            << p;
    }
    EXPECT_EQ(form.Control("lblPictureOptions")->geometry(), Zoomed(kPictureOptionsLinePlace, zoom));
    // findChildren() goes down through the frames as well. isVisibleTo() tells whether a widget
    // would show if the form did, which leaves out hidden ones whose captions nobody sees.
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        if (widget->isVisibleTo(&form)) {
            EXPECT_EQ(CutCaption(widget), "") << widget->objectName().toStdString() << " at " << zoom;
        }
    }
    // Zoomed, the boxes and circles grow with the text and are drawn whole (at 100 % they are the
    // style's own, as they always were).
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
        const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
        // Goes on only with radio buttons and check boxes at 150 or 200; push buttons have no
        // indicator to measure.
        if (zoom == 100 || (!radio && !qobject_cast<QCheckBox*>(button))) {
            continue;
        }
        QStyleOptionButton option;
        // initFrom() copies the widget's rectangle, state and font metrics but not its caption, so
        // the text is set by hand before the style is asked for the indicator's place.
        option.initFrom(button);
        option.text = button->text();
        const QRect indicator = button->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button);
        EXPECT_TRUE(button->rect().contains(indicator))
            << button->objectName().toStdString() << " at " << zoom << ": " << indicator.y() << "+"
            << indicator.height() << " in " << button->height();
        // The least height allowed is 18 pixels at 150 and 24 at 200.
        EXPECT_GE(indicator.height(), 12 * zoom / 100)
            << button->objectName().toStdString() << " at " << zoom;
    }
    const QFont base = QApplication::font();
    const QFont shownFont = form.Control("cmdClosest")->font();
    // A QFont is sized either in points or in pixels, and the other getter then returns -1. The
    // application's base font decides which of the two is compared.
    if (base.pointSizeF() > 0) {
        EXPECT_NEAR(shownFont.pointSizeF(), base.pointSizeF() * zoom / 100, 0.01) << zoom;
    } else {
        EXPECT_EQ(shownFont.pixelSize(), ZoomedSize(base.pixelSize(), zoom)) << zoom;
    }
    // The preview numbers have a pixel size of their own, apart from the application's font: 8 at
    // 100, 12 at 150, 16 at 200.
    EXPECT_EQ(static_cast<QLabel*>(form.Control("lblPreviewNumber1"))->font().pixelSize(),
              ZoomedSize(8, zoom));
}

// Every pixel inside a surface's frame is exactly one of the surface's colours: nothing blended.
void ExpectSharp(QWidget* surface, const Surface& cells, const std::string& what) {
    // Gathers the colours that may appear; smooth scaling would add in-between colours that are
    // not in this set. Only membership is tested, not whether a colour is in the right cell.
    std::set<QRgb> colours;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const PackedColor c = cells.Pixel(x, y);
            // A PackedColor holds red in its lowest byte and blue in its third, the reverse of
            // QRgb: 0x0000FF becomes qRgb(255, 0, 0).
            colours.insert(qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
        }
    }
    const QImage shown = surface->grab().toImage();
    int foreign = 0;
    // Two pixels on each side are left out, which keeps the surface's frame out of the count.
    for (int y = 2; y < shown.height() - 2; ++y) {
        for (int x = 2; x < shown.width() - 2; ++x) {
            // qRgb() made the set's entries opaque, so the grabbed pixel's alpha byte is filled as
            // well before the lookup. The comparison adds 1 for each pixel whose colour is not in
            // the set.
            foreign += colours.count(shown.pixel(x, y) | 0xFF000000u) == 0;
        }
    }
    EXPECT_EQ(foreign, 0) << what;
}

// The settings file lies in a temporary directory, so the test starts at 100 and leaves nothing
// behind. The directory is declared before the fixture and so outlives it; the other tests here
// rely on the same order.
TEST(MainWindowZoom, CtrlPlusAndMinusZoomTheWholeFormFromTheLayoutTable) {
    QTemporaryDir dir;
    MainWindowFixture f(dir.filePath("s.ini"));
    ShowActive(*f.window);
    // Converts first, so that preview 7 has a result to show when its sharpness is checked.
    f.Form().cmdClosest_Click();
    ExpectFormAt(f, 100);
    // Each pair is the key, 1 for plus and 0 for minus, and the zoom expected after it. The second
    // plus at 200 and the second minus at 100 must change nothing.
    const int steps[][2] = {{1, 150}, {1, 200}, {1, 200}, {0, 150}, {0, 100}, {0, 100}};
    for (const auto& [in, zoom] : steps) {
        PressZoom(f, in != 0);
        ExpectFormAt(f, zoom);
        ExpectSharp(f.Form().Control("picTureD0"), f.Form().Model().Original,
                    "Original at " + std::to_string(zoom));
        ExpectSharp(f.Form().Control("picTureD7"), f.Form().Model().Preview(7),
                    "preview 7 at " + std::to_string(zoom));
    }
    // The menu's levels choose the zoom too, and show the one in force.
    QMenu* view = MenuTitled(f, "Vi&ew");
    QMenu* zoom = ItemTexted(view, "&Zoom")->menu();
    ClickMenuItem(zoom, f.window->Action("actionZoom200"));
    ExpectFormAt(f, 200);
    EXPECT_TRUE(f.window->Action("actionZoom200")->isChecked());
    EXPECT_FALSE(f.window->Action("actionZoom100")->isChecked());
    EXPECT_FALSE(f.window->Action("actionZoomIn")->isEnabled());
    EXPECT_TRUE(f.window->Action("actionZoomOut")->isEnabled());
    // A click on a zoomed preview still opens its palette.
    QTest::mouseClick(f.Form().Control("picTureD9"), Qt::LeftButton, {}, QPoint(60, 60));
    EXPECT_EQ(f.module.CurrentPalette, 9);
}

// Off by default; on, a frame surrounds the previews of the two best palettes at every zoom, and
// follows the next conversion.
TEST(MainWindowZoom, MarkTheBestTwoFramesTheirPreviews) {
    QTemporaryDir dir;
    MainWindowFixture f(dir.filePath("s.ini"), {0.1f, 0.7f, 0.4f, 0.9f});
    ShowActive(*f.window);
    QAction* mark = f.window->Action("actionMarkBest");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->text(), "&Mark the best two");
    EXPECT_FALSE(mark->isChecked());
    QTest::mouseClick(f.Form().Control("cmdClosest"), Qt::LeftButton, {}, QPoint(5, 5));
    // Lists the marked previews in rising number, not by rank, which is why the expected pairs
    // below are put in order with min and max. isVisible() needs the window to be shown.
    auto shownMarks = [&] {
        std::vector<int> shown;
        for (int p = 1; p <= 16; ++p) {
            if (f.Form().Control("markPreview" + std::to_string(p))->isVisible()) {
                shown.push_back(p);
            }
        }
        return shown;
    };
    EXPECT_TRUE(shownMarks().empty()) << "off by default";

    ClickMenuItem(MenuTitled(f, "Vi&ew"), mark);
    EXPECT_TRUE(mark->isChecked());
    for (const int zoom : {100, 200}) {
        f.Form().SetZoom(zoom);
        // The expected pair is worked out from the model's own errors, so the test doesn't depend
        // on which palettes win.
        const PaletteRank rank = RankPalettes(f.Form().Model().PaletteError);
        EXPECT_EQ(shownMarks(),
                  (std::vector<int>{std::min(rank.best, rank.runnerUp), std::max(rank.best, rank.runnerUp)}));
        const QImage form = f.Form().grab().toImage();
        const QColor highlight = f.Form().palette().color(QPalette::Highlight);
        for (const int p : {rank.best, rank.runnerUp}) {
            const QRect preview = f.Form().Control("picTureD" + std::to_string(p))->geometry();
            const QRect frame = f.Form().Control("markPreview" + std::to_string(p))->geometry();
            // The mark must reach beyond the preview on at least one side; with equal rectangles
            // no ring would be left to see.
            EXPECT_TRUE(frame.contains(preview) && frame != preview) << p;
            // Between the preview and the frame's edge: the frame's colour on every side.
            const int line = ZoomedSize(kPreviewMarkLinePixels, zoom);
            // QRect's right() and bottom() are the last pixels inside the rectangle. The fourth
            // point is the innermost column of the left line, level with the preview's top row, so
            // a line that failed to thicken with the zoom would be caught.
            for (const QPoint at :
                 {QPoint(frame.left(), preview.center().y()), QPoint(frame.right(), preview.center().y()),
                  QPoint(preview.center().x(), frame.bottom()),
                  QPoint(frame.left() + line - 1, preview.top())}) {
                EXPECT_EQ(QColor(form.pixel(at)), highlight) << "palette " << p << " at " << zoom;
            }
        }
        // Picks the lowest palette number outside the best two: 3 when they are 1 and 2, 2 when
        // they are 1 and 5, 1 when they are 4 and 7.
        const int unmarked =
            rank.best == 1 || rank.runnerUp == 1 ? (rank.best == 2 || rank.runnerUp == 2 ? 3 : 2) : 1;
        const QRect preview = f.Form().Control("picTureD" + std::to_string(unmarked))->geometry();
        EXPECT_NE(QColor(form.pixel(preview.left() - 1, preview.center().y())), highlight);
    }
    // The second conversion writes new errors, and the marks must move to the new pair without the
    // menu item being touched.
    QTest::mouseClick(f.Form().Control("cmdClosestTwo"), Qt::LeftButton, {}, QPoint(5, 5));
    const PaletteRank speckled = RankPalettes(f.Form().Model().PaletteError);
    EXPECT_EQ(shownMarks(), (std::vector<int>{std::min(speckled.best, speckled.runnerUp),
                                              std::max(speckled.best, speckled.runnerUp)}));
    ClickMenuItem(MenuTitled(f, "Vi&ew"), mark);
    EXPECT_TRUE(shownMarks().empty());
}

// The zoom, the marks and the picture options are kept between runs; "Reset to the original
// settings" puts the picture options back to what a first run has, in this run and the next.
TEST(MainWindowZoom, TheViewAndThePictureOptionsAreKeptAcrossRuns) {
    QTemporaryDir dir;
    const QString settings = dir.filePath("s.ini");
    const QString photo = fixtures::Write(dir, "photo.png", fixtures::Varied(160, 120), "PNG");
    const auto openPhoto = [&photo](MainWindowFixture& f) {
        // The answer is queued before the key, because the dialog asks for it while the key press
        // is being handled.
        f.platform.openAnswers.push_back(photo.toStdString());
        QTest::keyClick(f.window->windowHandle(), Qt::Key_O, Qt::ControlModifier);
    };
    Surface chosenBox;
    Surface defaultBox;
    {
        MainWindowFixture f(settings);
        ShowActive(*f.window);
        openPhoto(f);
        // Sampled before any option is changed, this is the box that a reset has to bring back.
        defaultBox = f.Form().Model().Original;
        PressZoom(f, true);
        PressZoom(f, true);
        ClickMenuItem(MenuTitled(f, "Vi&ew"), f.window->Action("actionMarkBest"));
        QMenu* picture = MenuTitled(f, "P&icture");
        for (const char* item : {"Square from the &middle", "&Area average", "P&erceptual"}) {
            ClickMenuItem(picture, ItemTexted(picture, QString::fromUtf8(item)));
        }
        chosenBox = f.Form().Model().Original;
        // Were both boxes equal, the comparisons in the second run couldn't tell kept options from
        // lost ones.
        ASSERT_FALSE(chosenBox == defaultBox);
    }
    {
        MainWindowFixture f(settings);
        ShowActive(*f.window);
        EXPECT_EQ(f.Form().Zoom(), 200);
        EXPECT_TRUE(f.window->Action("actionZoom200")->isChecked());
        EXPECT_TRUE(f.window->Action("actionMarkBest")->isChecked());
        EXPECT_TRUE(f.Form().MarkBest());
        PictureOptions expected;
        expected.framing = Framing::MiddleSquare;
        expected.sampling = Sampling::AreaAverage;
        expected.matching = Matching::Perceptual;
        EXPECT_EQ(f.Form().Model().Picture, expected);
        // The test opens the picture again in each run, since only the options are expected back
        // from the settings.
        openPhoto(f);
        EXPECT_EQ(f.Form().Model().Original, chosenBox) << "the box sampled with the options kept";
        QMenu* picture = MenuTitled(f, "P&icture");
        EXPECT_TRUE(ItemTexted(picture, "&Area average")->isChecked());
        EXPECT_EQ(static_cast<QLabel*>(f.Form().Control("lblPictureOptions"))->text(),
                  QString::fromUtf8("Square from the middle · Area average · Perceptual"));

        // The reset samples the open picture again at once: Original returns to defaultBox without
        // another Ctrl+O.
        ClickMenuItem(picture, ItemTexted(picture, "Re&set to the original settings"));
        EXPECT_EQ(f.Form().Model().Picture, PictureOptions{});
        EXPECT_EQ(f.Form().Model().Original, defaultBox);
        EXPECT_TRUE(ItemTexted(picture, "&Whole picture")->isChecked());
        EXPECT_FALSE(f.Form().Control("lblPictureOptions")->isVisible());
        EXPECT_EQ(f.Form().Zoom(), 200) << "the view is no picture option";
    }
    // The third run shows that the reset itself was kept, not just applied to the window that was
    // open.
    MainWindowFixture f(settings);
    ShowActive(*f.window);
    EXPECT_EQ(f.Form().Model().Picture, PictureOptions{});
    openPhoto(f);
    EXPECT_EQ(f.Form().Model().Original, defaultBox);
}

} // namespace
