// Run once as is and again with QT_SCALE_FACTOR=2 and 1.5 (see tests/CMakeLists.txt): every window
// scales as a whole, so what fits at one scale must fit at every other.
#include "support/MainWindowFixture.h"

#include "support/CaptionFit.h"

#include "app/frmThanks.h"
#include "collection/frmACS.h"
#include "design/frmTemplate.h"
#include "palette/frmPalette.h"
#include "widgets/WrappingButtonWidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(HighDpi, EveryWindowScalesAndNoCaptionIsCut) {
    QTemporaryDir dir;
    // A settings file in a fresh directory keeps choices saved by other runs from changing the
    // window.
    MainWindowFixture f(dir.filePath("s.ini"));
    f.window->show();
    // The plain run sets no factor, so there is no expected ratio to compare with.
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        EXPECT_DOUBLE_EQ(f.window->devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    }
    f.Form().cmdClosestTwo_Click(); // the longest status text
    // Opens the Design View, and the actions below open the other windows. The list of windows
    // must come after both, since it copies the pointers as they are then.
    QTest::mouseClick(f.Form().Control("picTureD4"), Qt::LeftButton, {}, QPoint(5, 5));
    for (const char* action : {"actionCollection", "actionPalette", "actionThanks", "actionAbout"}) {
        f.window->Action(action)->trigger();
    }
    const QList<QWidget*> windows = {f.window.get(), f.app.designView, f.app.collection, f.app.paletteViewer,
                                     f.app.thanks};
    for (QWidget* window : windows) {
        ASSERT_NE(window, nullptr);
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            // Leaves out widgets hidden within their window, whose captions nobody sees.
            if (widget->isVisibleTo(window)) {
                EXPECT_EQ(CutCaption(widget), "")
                    << window->metaObject()->className() << " " << widget->objectName().toStdString();
            }
        }
    }
    // The menu titles all show, and the status line holds what just happened.
    QMenuBar* bar = f.window->menuBar();
    const QList<QAction*> menus = bar->actions();
    // The titles run from left to right, so when the last one ends inside the bar the others do
    // too.
    EXPECT_LE(bar->actionGeometry(menus.last()).right(), bar->width());
    auto* status = f.window->statusBar()->findChild<QLabel*>();
    EXPECT_LE(status->fontMetrics().horizontalAdvance(status->text()), status->width());
}

TEST(HighDpi, DesignViewCellsHaveSharpEdges) {
    QTemporaryDir dir;
    MainWindowFixture f(dir.filePath("s.ini"));
    f.window->show();
    // The conversion gives the cells their colours; the click then opens one result in the Design
    // View.
    f.Form().cmdClosest_Click();
    QTest::mouseClick(f.Form().Control("picTureD5"), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(f.app.designView);
    frmTemplate& view = *f.app.designView;
    const QImage shot = view.grab().toImage();
    // The model's places are in logical units and the grabbed image is in device pixels; this
    // ratio converts between them.
    const double scale = shot.devicePixelRatio();
    const DesignViewModel& model = view.Model();
    // A packed colour holds red in its lowest byte and blue in the third: 0xFF8000 is red 0, green
    // 128, blue 255.
    auto rgb = [](PackedColor c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); };
    const QRgb background = rgb(model.background);
    const QRgb divider = rgb(model.lblVertLine.background);
    // The dividers lie over the cells beside them.
    auto underBar = [&](const QPoint& device) {
        // Tests the centre of the device pixel, turned back into logical units: at scale 2, pixel
        // 29 becomes 29.5 / 2 = 14.75. Using the pixel's corner could put it on the edge of a
        // divider.
        const QPointF at((device.x() + 0.5) / scale, (device.y() + 0.5) / scale);
        for (const LabelModel* bar : {&model.lblVertLine, &model.lblHorizLine}) {
            const QRectF place(bar->place.left, bar->place.top, bar->place.width, bar->place.height);
            // A hidden divider covers nothing, so the cell's own colour is expected there.
            if (bar->place.visible && place.contains(at)) {
                return true;
            }
        }
        return false;
    };
    // The first and last device pixels of every cell are its colour, and the pixel just outside
    // is the background or a divider: no edge blends into its neighbour.
    for (int r = 1; r <= 32; ++r) {
        for (int c = 1; c <= 32; ++c) {
            // Cells are numbered from 1 along the rows: row 2, column 1 is 33, and row 32, column
            // 32 is 1024.
            const LabelModel& cell = model.lblCell(32 * (r - 1) + c);
            const QRgb colour = rgb(cell.background);
            // Rounding up at the start and down at the end keeps to pixels wholly inside the cell.
            // At scale 1.5, a cell at 15 with width 13 spans 22.5 to 42, so its pixels run from 23
            // to 41.
            const int x0 = static_cast<int>(std::ceil(cell.place.left * scale));
            const int y0 = static_cast<int>(std::ceil(cell.place.top * scale));
            const int x1 = static_cast<int>(std::floor((cell.place.left + cell.place.width) * scale)) - 1;
            const int y1 = static_cast<int>(std::floor((cell.place.top + cell.place.height) * scale)) - 1;
            for (const QPoint corner : {QPoint(x0, y0), QPoint(x1, y0), QPoint(x0, y1), QPoint(x1, y1)}) {
                ASSERT_EQ(shot.pixel(corner), underBar(corner) ? divider : colour)
                    << "cell at row " << r << ", column " << c;
            }
            // At a fractional scale this pixel may lie partly under the cell's edge, so a smoothed
            // edge would show here as a mixed colour.
            const QRgb after = shot.pixel(x1 + 1, y0);
            ASSERT_TRUE(after == background || after == divider) << "after row " << r << ", column " << c;
        }
    }
}

} // namespace
