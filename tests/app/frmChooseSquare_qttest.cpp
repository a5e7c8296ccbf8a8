// The square dialog driven by real mouse and key events.
#include "app/frmChooseSquare.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QImage Picture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
        }
    }
    return image;
}

// A 400 x 300 picture shown at half size: picture pixel p lies at p / 2 on the screen, measured
// from the picture's corner in the area.
struct HalfSize : testing::Test {
    frmChooseSquare dialog{Picture(400, 300), std::nullopt, nullptr, QSize(200, 200)};
    QWidget* area = dialog.PictureArea();
    HalfSize() {
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    // A drag between two points of the shown picture.
    void Drag(QPoint from, QPoint to) {
        from += dialog.PictureOrigin();
        to += dialog.PictureOrigin();
        QTest::mousePress(area, Qt::LeftButton, {}, from);
        QTest::mouseMove(area, (from + to) / 2);
        QTest::mouseMove(area, to);
        QTest::mouseRelease(area, Qt::LeftButton, {}, to);
    }
    QPushButton* Button(QDialogButtonBox::StandardButton which) {
        return dialog.findChild<QDialogButtonBox*>()->button(which);
    }
};

TEST_F(HalfSize, ShowsThePictureScaledToFitWithTheMiddleSquare) {
    EXPECT_DOUBLE_EQ(dialog.Scale(), 0.5);
    const QPoint origin = dialog.PictureOrigin();
    EXPECT_EQ(area->size(), QSize(200, 150) + QSize(2 * origin.x(), 2 * origin.y()));
    EXPECT_EQ(dialog.Square(), (FrameRect{50, 0, 300, 300}));
    // Outside the square the picture is dimmed; inside it is as it is.
    const QImage shown = area->grab().toImage().copy(QRect(origin, QSize(200, 150)));
    const QImage picture = Picture(400, 300);
    EXPECT_EQ(shown.pixel(100, 75),
              picture.scaled(200, 150, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixel(100, 75));
    EXPECT_LT(qGray(shown.pixel(5, 140)), qGray(picture.scaled(200, 150).pixel(5, 140)));
}

TEST_F(HalfSize, DraggingMovesTheSquareAndKeepsItInside) {
    Drag({100, 75}, {110, 80}); // 10 shown pixels right: 20 picture pixels
    EXPECT_EQ(dialog.Square(), (FrameRect{70, 0, 300, 300}));
    Drag({100, 75}, {190, 75}); // far to the right: stops at the edge
    EXPECT_EQ(dialog.Square(), (FrameRect{100, 0, 300, 300}));
    Drag({150, 75}, {0, 75});
    EXPECT_EQ(dialog.Square(), (FrameRect{0, 0, 300, 300}));
}

TEST_F(HalfSize, DraggingACornerResizesTheSquare) {
    // The bottom-right corner of the square 300 x 300 at 50, 0 is shown at (174, 149).
    Drag({174, 149}, {125, 100});
    EXPECT_EQ(dialog.Square(), (FrameRect{50, 0, 200, 200}));
    // The top-left corner, with the bottom-right held.
    Drag({25, 0}, {75, 50});
    EXPECT_EQ(dialog.Square(), (FrameRect{150, 100, 100, 100}));
    // Dragging on past the picture stops at its edge.
    Drag({124, 99}, {199, 149});
    EXPECT_EQ(dialog.Square(), (FrameRect{150, 100, 200, 200}));
}

TEST_F(HalfSize, ArrowKeysNudgeTheSquareAndShiftTakesBiggerSteps) {
    Drag({174, 149}, {125, 100}); // 200 x 200 at 50, 0
    QTest::keyClick(area, Qt::Key_Right);
    EXPECT_EQ(dialog.Square(), (FrameRect{52, 0, 200, 200})); // one shown pixel is two picture pixels
    QTest::keyClick(area, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(dialog.Square(), (FrameRect{52, 20, 200, 200}));
    QTest::keyClick(area, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(area, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(area, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(dialog.Square(), (FrameRect{0, 20, 200, 200}));
    QTest::keyClick(area, Qt::Key_Up);
    EXPECT_EQ(dialog.Square(), (FrameRect{0, 18, 200, 200}));
    for (int i = 0; i < 20; ++i) {
        QTest::keyClick(area, Qt::Key_Down, Qt::ShiftModifier);
    }
    EXPECT_EQ(dialog.Square(), (FrameRect{0, 100, 200, 200}));
}

TEST_F(HalfSize, OkTakesTheSquareAndCancelRefuses) {
    Drag({100, 75}, {110, 80});
    QTest::mouseClick(Button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Square(), (FrameRect{70, 0, 300, 300}));

    frmChooseSquare other(Picture(400, 300), FrameRect{10, 10, 50, 50}, nullptr, QSize(200, 200));
    other.show();
    EXPECT_EQ(other.Square(), (FrameRect{10, 10, 50, 50})); // starts at the square chosen before
    QTest::mouseClick(other.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    EXPECT_EQ(other.result(), QDialog::Rejected);
}

// A small picture is enlarged by a whole step, every pixel a sharp block, and can still be moved
// one picture pixel at a time.
TEST(ChooseSquare, ASmallPictureIsEnlargedByAWholeStepAndStaysSharp) {
    frmChooseSquare dialog(Picture(60, 40), std::nullopt, nullptr, QSize(800, 600));
    EXPECT_DOUBLE_EQ(dialog.Scale(), 5.0);
    const QPoint origin = dialog.PictureOrigin();
    EXPECT_EQ(dialog.PictureArea()->size() - QSize(2 * origin.x(), 2 * origin.y()), QSize(300, 200));
    dialog.show();
    QTest::keyClick(dialog.PictureArea(), Qt::Key_Right);
    EXPECT_EQ(dialog.Square(), (FrameRect{11, 0, 40, 40}));

    frmChooseSquare tiny(Picture(32, 32), std::nullopt, nullptr, QSize(800, 600));
    ASSERT_DOUBLE_EQ(tiny.Scale(), 8.0);
    tiny.show();
    const QImage shown = tiny.PictureArea()->grab().toImage();
    const QImage picture = Picture(32, 32);
    for (int y = 1; y < 31; ++y) {
        for (int x = 1; x < 31; ++x) {
            for (const QPoint inBlock : {QPoint(1, 1), QPoint(6, 6), QPoint(1, 6)}) {
                ASSERT_EQ(shown.pixel(tiny.PictureOrigin() + QPoint(8 * x, 8 * y) + inBlock),
                          picture.pixel(x, y))
                    << "picture pixel " << x << ", " << y;
            }
        }
    }
}

// The square of a 32 x 32 picture is the whole picture: its corner handles lie on the picture's
// corners and are drawn whole, inside the picture and out.
TEST(ChooseSquare, CornerHandlesAtThePicturesEdgeAreDrawnWhole) {
    frmChooseSquare dialog(Picture(32, 32), std::nullopt, nullptr, QSize(800, 600));
    dialog.show();
    ASSERT_EQ(dialog.Square(), (FrameRect{0, 0, 32, 32}));
    const QImage shown = dialog.PictureArea()->grab().toImage();
    const QPoint origin = dialog.PictureOrigin();
    const int last = static_cast<int>(32 * dialog.Scale()) - 1;
    for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)}) {
        for (const QPoint offset : {QPoint(-3, -3), QPoint(3, -3), QPoint(-3, 3), QPoint(3, 3)}) {
            const QPoint at = origin + corner + offset;
            ASSERT_TRUE(shown.rect().contains(at)) << at.x() << ", " << at.y();
            EXPECT_EQ(shown.pixel(at), qRgb(255, 255, 255))
                << "handle at " << corner.x() << ", " << corner.y() << " offset " << offset.x() << ", "
                << offset.y();
        }
    }
    // A handle on the edge is still grabbed there: dragging the bottom-right one resizes the square.
    const QPoint corner = origin + QPoint(last, last);
    QTest::mousePress(dialog.PictureArea(), Qt::LeftButton, {}, corner + QPoint(3, 3));
    QTest::mouseMove(dialog.PictureArea(), corner - QPoint(60, 60));
    QTest::mouseRelease(dialog.PictureArea(), Qt::LeftButton, {}, corner - QPoint(64, 64));
    EXPECT_EQ(dialog.Square(), (FrameRect{0, 0, 24, 24}));
}

} // namespace
