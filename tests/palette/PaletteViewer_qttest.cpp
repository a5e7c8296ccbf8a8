/*
 * Drives the palette viewer window with simulated mouse and help events and checks the module's
 * tables, the window's model and the pixels drawn. Each test opens the viewer through the main
 * window's button; a double click on the grid then has to reach the validity table, the label and
 * the painted image. One grid widget draws all the labels, so positions come from LabelRect and
 * not from child widgets. Places in the model are in twips, 15 to a pixel here.
 */
#include "support/AppFixture.h"

#include "palette/ColorLabelGridWidget.h"
#include "palette/frmPalette.h"

#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

// qRgb sets alpha to 255, so the result compares equal with opaque pixels read from a grabbed
// image.
QRgb ToRgb(PackedColor packed) {
    const Rgb c = SplitColor(packed);
    return qRgb(c.red, c.green, c.blue);
}

struct ViewerFixture : AppFixture {
    frmPalette& Open() {
        QTest::mouseClick(main->Control("cmdShowPalette"), Qt::LeftButton);
        EXPECT_NE(app.paletteViewer, nullptr);
        return *app.paletteViewer;
    }
    // Needs an open viewer, since the pointer in app is null once the window has been closed and
    // deleted. The cast is unchecked: the name must go on belonging to a ColorLabelGridWidget.
    ColorLabelGridWidget* Grid() {
        return static_cast<ColorLabelGridWidget*>(app.paletteViewer->Control("lblColorGrid"));
    }
    QPoint Centre(int palette, int color) {
        return Grid()->LabelRect(ColorLabelIndex(palette, color)).center();
    }
    void DoubleClick(int palette, int color) {
        QTest::mouseDClick(Grid(), Qt::LeftButton, {}, Centre(palette, color));
    }
    // Refers to the live model. A test that needs the earlier state has to copy the label before
    // it acts.
    const ColorLabel& Label(int palette, int color) {
        return app.paletteViewer->Model().lblColor[static_cast<std::size_t>(ColorLabelIndex(palette, color))];
    }
};

TEST(frmPalette, OpensFromTheMainWindowWithEveryControlInPlace) {
    ViewerFixture f;
    frmPalette& w = f.Open();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "Palette Viewer");
    EXPECT_EQ(w.size(), QSize(737, 565));
    for (const PaletteViewerControl& entry : PaletteViewerControls()) {
        QWidget* control = w.Control(entry.name);
        ASSERT_NE(control, nullptr) << entry.name;
        // Twips become pixels by division by 15; a left of 6360 gives 424.
        EXPECT_EQ(control->geometry(), QRect(entry.place.left / 15, entry.place.top / 15,
                                             entry.place.width / 15, entry.place.height / 15))
            << entry.name;
        const QString caption = entry.isButton ? static_cast<QPushButton*>(control)->text()
                                               : static_cast<QLabel*>(control)->text();
        EXPECT_EQ(caption.toStdString(), entry.caption) << entry.name;
    }
    ASSERT_EQ(w.Model().lblColor.size(), 240u);
    // 600 / 15 = 40, 2040 / 15 = 136, 495 / 15 = 33 and 255 / 15 = 17. The last label starts at
    // 9600 / 15 = 640 and 7080 / 15 = 472.
    EXPECT_EQ(f.Grid()->LabelRect(0), QRect(40, 136, 33, 17));
    EXPECT_EQ(f.Grid()->LabelRect(239), QRect(640, 472, 33, 17));
}

TEST(frmPalette, PaintsEachLabelInItsPaletteColour) {
    ViewerFixture f;
    f.Open();
    // One grab serves all labels. Widget positions are used as image positions, which holds at a
    // device pixel ratio of 1.
    const QImage image = f.Grid()->grab().toImage();
    for (int p = 1; p <= 16; ++p) {
        for (int c = 1; c <= 15; ++c) {
            // No colour is excluded yet, so there is no caption to cover the centre.
            const QPoint centre = f.Centre(p, c);
            EXPECT_EQ(image.pixel(centre), ToRgb(f.module.PaletteColors(c, p)))
                << "palette " << p << " colour " << c;
        }
    }
    // Between two labels the window shows through.
    EXPECT_EQ(image.pixel(f.Grid()->LabelRect(0).right() + 3, 140),
              f.Grid()->palette().color(QPalette::Window).rgb());
}

TEST(frmPalette, DoubleClickExcludesAndADoubleClickAgainRestores) {
    ViewerFixture f;
    f.Open();
    // Held by value, because the toggle changes the label in the model.
    const ColorLabel before = f.Label(3, 12);
    const QRect rect = f.Grid()->LabelRect(ColorLabelIndex(3, 12));

    f.DoubleClick(3, 12);
    EXPECT_EQ(f.module.ColorValid(12, 3), 0);
    EXPECT_EQ(f.Label(3, 12).caption, "NULL");
    EXPECT_TRUE(f.Label(3, 12).border);
    EXPECT_EQ(f.Label(3, 12).toolTip, before.toolTip);
    QImage image = f.Grid()->grab().toImage();
    // A single dark line on all four sides, one pixel wide.
    for (int x = rect.left(); x <= rect.right(); ++x) {
        EXPECT_EQ(image.pixel(x, rect.top()), ToRgb(kExcludedBorderColor)) << "top, x " << x;
        EXPECT_EQ(image.pixel(x, rect.bottom()), ToRgb(kExcludedBorderColor)) << "bottom, x " << x;
        // The two end pixels of this second row belong to the left and right borders and are left
        // out.
        if (x > rect.left() && x < rect.right()) {
            EXPECT_EQ(image.pixel(x, rect.top() + 1), ToRgb(before.backColor)) << "inside the top, x " << x;
        }
    }
    // QRect's right and bottom are the last pixels inside the rectangle, hence the loops that
    // include them.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        EXPECT_EQ(image.pixel(rect.left(), y), ToRgb(kExcludedBorderColor)) << "left, y " << y;
        EXPECT_EQ(image.pixel(rect.right(), y), ToRgb(kExcludedBorderColor)) << "right, y " << y;
    }
    EXPECT_EQ(image.pixel(rect.topLeft() + QPoint(2, 2)), ToRgb(before.backColor)) << "the back colour stays";
    // Counts pixels inside the border that differ from the back colour. Only a lower limit is
    // checked, as the exact number depends on the font.
    int textPixels = 0;
    for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
        for (int x = rect.left() + 1; x < rect.right(); ++x) {
            textPixels += image.pixel(x, y) != ToRgb(before.backColor) ? 1 : 0;
        }
    }
    EXPECT_GT(textPixels, 10) << "the caption NULL";

    f.DoubleClick(3, 12);
    EXPECT_EQ(f.module.ColorValid(12, 3), -1);
    EXPECT_EQ(f.Label(3, 12), before);
    // The earlier grab is a fixed picture, so a new one is needed. Now the whole rectangle must be
    // plain, with neither border nor caption left behind.
    image = f.Grid()->grab().toImage();
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            ASSERT_EQ(image.pixel(x, y), ToRgb(before.backColor)) << "at " << x << ", " << y;
        }
    }
}

TEST(frmPalette, ADoubleClickBetweenLabelsOrASingleClickTogglesNothing) {
    ViewerFixture f;
    f.Open();
    const QRect first = f.Grid()->LabelRect(0);
    // Labels of 33 by 17 pixels stand in steps of 40 by 24, which leaves 7 pixels between
    // neighbours. Three past the last pixel falls into that gap, both across and down.
    QTest::mouseDClick(f.Grid(), Qt::LeftButton, {}, QPoint(first.right() + 3, first.center().y()));
    QTest::mouseDClick(f.Grid(), Qt::LeftButton, {}, QPoint(first.center().x(), first.bottom() + 3));
    // This click and the next do hit labels, but one is single and the other uses the right
    // button.
    QTest::mouseClick(f.Grid(), Qt::LeftButton, {}, f.Centre(5, 5));
    QTest::mouseDClick(f.Grid(), Qt::RightButton, {}, f.Centre(6, 6));
    for (int p = 1; p <= 16; ++p) {
        for (int c = 1; c <= 15; ++c) {
            EXPECT_EQ(f.module.ColorValid(c, p), -1) << "palette " << p << " colour " << c;
        }
    }
}

TEST(frmPalette, MakeAllValidRestoresEveryColour) {
    ViewerFixture f;
    f.Open();
    f.DoubleClick(1, 1);
    f.DoubleClick(16, 15);
    f.DoubleClick(8, 7);
    // The OR is 0 only when all three entries are 0, since a valid -1 has every bit set. Without
    // this check the test could pass although no double click had worked.
    ASSERT_EQ(f.module.ColorValid(1, 1) | f.module.ColorValid(15, 16) | f.module.ColorValid(7, 8), 0);
    QTest::mouseClick(f.app.paletteViewer->Control("cmdRevalid"), Qt::LeftButton);
    for (int p = 1; p <= 16; ++p) {
        for (int c = 1; c <= 15; ++c) {
            EXPECT_EQ(f.module.ColorValid(c, p), -1) << "palette " << p << " colour " << c;
            EXPECT_EQ(f.Label(p, c).caption, "") << "palette " << p << " colour " << c;
        }
    }
}

TEST(frmPalette, ShowingAgainRefillsTheSameWindow) {
    ViewerFixture f;
    frmPalette& w = f.Open();
    QTest::mouseClick(f.main->Control("optOrvane"), Qt::LeftButton, {}, QPoint(5, 5));
    // An open viewer keeps the set it was filled with until it is shown again.
    EXPECT_EQ(f.Label(1, 15).backColor, ColorSetEntry(ColorSet::VendrickNew, 15, 1));
    // Open presses the same button again; an equal address shows that the window was reused and
    // not replaced.
    EXPECT_EQ(&f.Open(), &w);
    EXPECT_EQ(w.Model().lblColor.size(), 240u);
    EXPECT_EQ(f.Label(1, 15).backColor, ColorSetEntry(ColorSet::Orvane, 15, 1));
    EXPECT_EQ(f.Grid()->grab().toImage().pixel(f.Centre(1, 15)),
              ToRgb(ColorSetEntry(ColorSet::Orvane, 15, 1)));
}

TEST(frmPalette, ClosingKeepsTheExclusionsForTheNextViewer) {
    ViewerFixture f;
    f.Open();
    f.DoubleClick(4, 2);
    f.app.paletteViewer->close();
    // The deletion waits in a posted DeferredDelete event, and no event loop runs here to deliver
    // it. Sending it by hand destroys the window before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.app.paletteViewer, nullptr);
    // The exclusion is kept in the module's table and so outlives the window.
    EXPECT_EQ(f.module.ColorValid(2, 4), 0);
    f.Open();
    EXPECT_EQ(f.Label(4, 2).caption, "NULL");
    EXPECT_EQ(f.app.paletteViewer->Model().lblColor.size(), 240u);
}

TEST(frmPalette, TheNextConversionNeverPicksAnExcludedColour) {
    ViewerFixture f;
    f.Open();
    // The sample dog's white ground is colour 15 in palette 1; excluding it must move every cell.
    QTest::mouseClick(f.main->Control("cmdClosest"), Qt::LeftButton);
    // Secures the starting point: if this cell did not hold colour 15, its absence later would
    // show nothing.
    ASSERT_EQ(f.main->Model().Converted(1, 1, 1), 15);
    const ConvertedTable before = f.main->Model().Converted;
    f.DoubleClick(1, 15);
    EXPECT_EQ(f.main->Model().Converted, before) << "a toggle converts nothing";
    QTest::mouseClick(f.main->Control("cmdClosest"), Qt::LeftButton);
    for (int r = 1; r <= 32; ++r) {
        for (int c = 1; c <= 32; ++c) {
            ASSERT_NE(f.main->Model().Converted(r, c, 1), 15) << "at row " << r << " column " << c;
        }
    }
}

TEST(frmPalette, AnswersToolTipsPerLabel) {
    ViewerFixture f;
    f.Open();
    const QPoint at = f.Centre(3, 12);
    QHelpEvent help(QEvent::ToolTip, at, f.Grid()->mapToGlobal(at));
    // sendEvent returns after the event has been handled, so the text can be read at once, without
    // a hover delay.
    QCoreApplication::sendEvent(f.Grid(), &help);
    EXPECT_EQ(QToolTip::text(), "Palette 3, Color 12, RGB value (140,0,189)");
    // The tip is shared by the whole application and would otherwise still be there for the next
    // test.
    QToolTip::hideText();
}

} // namespace
