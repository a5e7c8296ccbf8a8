/*
 * Drives the real main window, built anew by the fixture in each test, and compares its widgets
 * with the layout table and the model behind them. Clicks and keys go in through QTest, and
 * results are read from the model, from label texts or from rendered pixels, so both the state and
 * what is painted are covered. The tests of shortcuts and of closing show the window first.
 */
#include "support/AppFixture.h"

#include "app/MainWindowLayout.h"
#include "app/frmThanks.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// grab() renders the widget into an image, so this works on a window that was never shown.
// Coordinates are the widget's own.
QRgb PixelAt(QWidget* widget, int x, int y) {
    return widget->grab().toImage().pixel(x, y);
}

TEST(frmMain, StartsWithEveryControlAtItsDefault) {
    AppFixture f;
    frmMain& w = *f.main;
    EXPECT_EQ(w.windowTitle(), "Tessellon");
    EXPECT_EQ(w.size(), QSize(385, 517));
    // The casts are unchecked, so each of these two helpers may be given only names of its own
    // kind of button.
    auto radio = [&](const char* name) { return static_cast<QRadioButton*>(w.Control(name))->isChecked(); };
    auto check = [&](const char* name) { return static_cast<QCheckBox*>(w.Control(name))->isChecked(); };
    EXPECT_TRUE(radio("optVendrickNew"));
    EXPECT_FALSE(radio("optACCommunity") || radio("optOrvane") || radio("optVendrickOld"));
    EXPECT_TRUE(radio("optCenter"));
    EXPECT_FALSE(radio("optStretch"));
    EXPECT_TRUE(radio("optSolo"));
    EXPECT_TRUE(check("chkNumbers"));
    EXPECT_FALSE(check("chkPrinterFriendly"));
    EXPECT_TRUE(check("chkQuarters"));
    EXPECT_EQ(w.ReadDesignViewOptions(), DesignViewOptions{});
    EXPECT_TRUE(static_cast<QLabel*>(w.Control("lblBest"))->text().isEmpty());

    // Layout places are in units of 15 to the pixel, hence the divisions. Positions and heights
    // must match exactly, but a width may exceed its entry.
    for (const ControlSpec& entry : MainWindowControls()) {
        QWidget* control = w.Control(std::string(entry.name));
        ASSERT_NE(control, nullptr) << entry.name;
        const QRect expected(entry.place.left / 15, entry.place.top / 15, entry.place.width / 15,
                             entry.place.height / 15);
        EXPECT_EQ(control->pos(), expected.topLeft()) << entry.name;
        EXPECT_EQ(control->height(), expected.height()) << entry.name;
        EXPECT_GE(control->width(), expected.width()) << entry.name; // captions may widen within the frame
        EXPECT_LE(control->geometry().right(), control->parentWidget()->width()) << entry.name;
    }
    for (int p = 1; p <= 16; ++p) {
        QWidget* preview = w.Control("picTureD" + std::to_string(p));
        EXPECT_EQ(preview->toolTip(), QString::number(p));
        EXPECT_EQ(preview->geometry().topLeft(), QPoint(PreviewPlace(p).left / 15, PreviewPlace(p).top / 15));
    }
}

TEST(frmMain, PreviewsShowColour15AndTheOriginalShowsTheDog) {
    AppFixture f;
    frmMain& w = *f.main;
    EXPECT_EQ(PixelAt(w.Control("picTureD1"), 16, 16), qRgb(255, 255, 255));
    EXPECT_EQ(PixelAt(w.Control("picTureD12"), 16, 16), qRgb(0x84, 0x00, 0xAD));
    EXPECT_EQ(PixelAt(w.Control("picTureD13"), 5, 20), qRgb(0x21, 0x42, 0x4A));
    EXPECT_EQ(PixelAt(w.Control("picTureD15"), 30, 30), qRgb(0, 0, 0));
    const Surface& dog = w.Model().Original;
    EXPECT_EQ(dog.Pixel(0, 0), PackColor(255, 255, 255));   // white ground
    EXPECT_NE(dog.Pixel(16, 16), PackColor(255, 255, 255)); // a face in the middle
}

TEST(frmMain, ClickingAColourSetRepaintsThePreviews) {
    AppFixture f;
    frmMain& w = *f.main;
    // QTest clicks a widget's middle by default, which can lie outside the part of a radio button
    // that takes clicks; 5, 5 aims near its left end.
    QTest::mouseClick(w.Control("optOrvane"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(w.Model().SelectedSet, ColorSet::Orvane);
    EXPECT_EQ(PixelAt(w.Control("picTureD1"), 16, 16), qRgb(0xFD, 0xFE, 0xFE));
    EXPECT_EQ(PixelAt(w.Control("picTureD12"), 16, 16), qRgb(0, 0, 0));
}

TEST(frmMain, AccessKeysPressTheirButtons) {
    AppFixture f;
    frmMain& w = *f.main;
    w.show();
    w.activateWindow();
    // The shortcut needs an active window, so the key must not be sent before activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(w.windowHandle(), Qt::Key_C, Qt::AltModifier);
    // A shortcut presses its button with a short animation before the click arrives.
    auto* best = static_cast<QLabel*>(w.Control("lblBest"));
    // Waits at most 100 x 10 ms, about a second, and leaves as soon as the text appears; the
    // checks below fail if it never does.
    for (int i = 0; i < 100 && best->text().isEmpty(); ++i) {
        QTest::qWait(10);
    }
    EXPECT_EQ(best->text(), QString::fromStdString(w.Model().BestText));
    EXPECT_FALSE(best->text().isEmpty());
}

TEST(frmMain, ThanksOpensModelessAndClosingTheMainWindowClosesEverything) {
    AppFixture f;
    frmMain& w = *f.main;
    w.show();
    QTest::mouseClick(w.Control("cmdThanks"), Qt::LeftButton);
    ASSERT_TRUE(f.app.thanks);
    EXPECT_TRUE(f.app.thanks->isVisible());
    EXPECT_FALSE(f.app.thanks->isModal());
    w.close();
    // Checked straight after close() without running the event loop, so the other window must be
    // gone by the time close() returns.
    EXPECT_FALSE(f.app.thanks);
}

} // namespace
