/*
 * Exercises the geometry of choosing a square in a picture, without any window: a choice starts
 * from a given or default square, is moved or resized, and reports its square in picture pixels.
 * Whatever is asked of it, the tests expect a square that lies inside the picture and measures at
 * least one pixel. The last test covers the separate calculation of the scale at which a picture
 * is shown.
 */
#include "app/SquareChoice.h"

#include <gtest/gtest.h>

namespace {

TEST(SquareChoice, StartsAtTheGivenSquareWhenItFitsOtherwiseInTheMiddle) {
    struct Case {
        std::optional<FrameRect> start;
        FrameRect square;
    };
    // The default is the largest square, centred: in 400 x 300 it has side 300 and left edge (400
    // - 300) / 2 = 50.
    const Case cases[] = {
        {std::nullopt, {50, 0, 300, 300}},
        {FrameRect{10, 20, 100, 100}, {10, 20, 100, 100}},
        {FrameRect{350, 0, 100, 100}, {50, 0, 300, 300}}, // past the right edge
        {FrameRect{0, 0, 100, 90}, {50, 0, 300, 300}},    // not square
        {FrameRect{0, 0, 0, 0}, {50, 0, 300, 300}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SquareChoice(400, 300, c.start).Square(), c.square);
    }
}

TEST(SquareChoice, MovesStayInsideThePicture) {
    struct Case {
        int x, y;
        FrameRect square;
    };
    // Each coordinate is limited on its own and the size stays, so a square of side 100 goes no
    // further than x = 300 and y = 200.
    const Case cases[] = {
        {20, 30, {20, 30, 100, 100}},   {-5, 10, {0, 10, 100, 100}}, {350, 10, {300, 10, 100, 100}},
        {10, 250, {10, 200, 100, 100}}, {-9, -9, {0, 0, 100, 100}},  {999, 999, {300, 200, 100, 100}},
    };
    for (const Case& c : cases) {
        SquareChoice choice(400, 300, FrameRect{0, 0, 100, 100});
        choice.MoveTo(c.x, c.y);
        EXPECT_EQ(choice.Square(), c.square) << c.x << ", " << c.y;
    }
    SquareChoice choice(400, 300, FrameRect{0, 0, 100, 100});
    choice.MoveBy(10, 0);
    choice.MoveBy(10, 5);
    EXPECT_EQ(choice.Square(), (FrameRect{20, 5, 100, 100}));
}

// The side is the larger of the two distances from the held corner, cut to the room left there.
// Top right to 260, 150 holds the corner at 100, 200: distances 160 and 50 give side 160, so the
// top is 200 - 160 = 40.
TEST(SquareChoice, ACornerDraggedResizesWithTheOppositeCornerHeld) {
    struct Case {
        SquareCorner corner;
        int x, y;
        FrameRect square;
    };
    // From the square 100 x 100 at 100, 100 in a 400 x 300 picture.
    const Case cases[] = {
        {SquareCorner::BottomRight, 250, 220, {100, 100, 150, 150}}, // the larger distance wins
        {SquareCorner::BottomRight, 500, 500, {100, 100, 200, 200}}, // only as far as the bottom
        {SquareCorner::BottomRight, 50, 50, {100, 100, 1, 1}},       // at least one pixel
        {SquareCorner::TopLeft, 150, 180, {150, 150, 50, 50}},
        {SquareCorner::TopLeft, -50, 0, {0, 0, 200, 200}},
        {SquareCorner::TopRight, 260, 150, {100, 40, 160, 160}},
        {SquareCorner::TopRight, 500, -20, {100, 0, 200, 200}}, // only as far as the top
        {SquareCorner::BottomLeft, 90, 300, {0, 100, 200, 200}},
    };
    for (const Case& c : cases) {
        SquareChoice choice(400, 300, FrameRect{100, 100, 100, 100});
        choice.DragCorner(c.corner, c.x, c.y);
        EXPECT_EQ(choice.Square(), c.square) << static_cast<int>(c.corner) << " to " << c.x << ", " << c.y;
    }
}

TEST(SquareChoice, APictureOfOnePixelHasOneSquare) {
    SquareChoice choice(1, 1, std::nullopt);
    choice.MoveBy(3, 3);
    choice.DragCorner(SquareCorner::BottomRight, 9, 9);
    EXPECT_EQ(choice.Square(), (FrameRect{0, 0, 1, 1}));
}

// Large pictures shrink to fit; small ones grow by whole steps to a workable size, as far as they fit.
TEST(SquareChoice, TheDialogShrinksLargePicturesAndEnlargesSmallOnesByWholeSteps) {
    struct Case {
        int width, height, fitWidth, fitHeight;
        double scale;
    };
    // Enlarging takes the smallest whole factor that brings the longer side to 256 or more: 60
    // needs 5, since 60 x 4 is only 240. The fit still limits it, so 32 x 32 in 100 x 100 stops at
    // 3.
    const Case cases[] = {
        {400, 300, 200, 200, 0.5}, {300, 600, 800, 300, 0.5}, {32, 32, 800, 600, 8},  {60, 40, 800, 600, 5},
        {32, 32, 100, 100, 3},     {300, 200, 800, 600, 1},   {256, 10, 800, 600, 1}, {255, 10, 800, 600, 2},
        {1, 1, 800, 600, 256},     {200, 150, 200, 150, 1},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(SquareDialogScale(c.width, c.height, c.fitWidth, c.fitHeight), c.scale)
            << c.width << " x " << c.height << " in " << c.fitWidth << " x " << c.fitHeight;
    }
}

} // namespace
