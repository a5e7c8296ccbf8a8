/*
 * Works out the square dialog's scale and keeps the chosen square inside the picture while it is
 * moved or resized, all in picture pixels.
 */
#include "app/SquareChoice.h"

#include "convert/PictureFrame.h"

#include <algorithm>

double SquareDialogScale(int width, int height, int fitWidth, int fitHeight) {
    const int w = std::max(1, width);
    const int h = std::max(1, height);
    const double fit = std::min(static_cast<double>(fitWidth) / w, static_cast<double>(fitHeight) / h);
    if (fit < 1.0) {
        return fit;
    }
    const int longer = std::max(w, h);
    const int wanted = (kWorkableSide + longer - 1) / longer; // the least factor reaching the side
    // From 1 upwards only whole factors are used, rounded down to fit: a fit of 2.7 allows at most
    // 2.
    const int fitting = static_cast<int>(fit);
    return std::max(1, std::min(wanted, fitting));
}

SquareChoice::SquareChoice(int pictureWidth, int pictureHeight, const std::optional<FrameRect>& start)
    : width_(pictureWidth), height_(pictureHeight), square_(MiddleSquare(pictureWidth, pictureHeight)) {
    // A start that is not square, or that FrameProblem objects to, is ignored and the middle
    // square stays.
    if (start && start->width == start->height && FrameProblem(*start, width_, height_).empty()) {
        square_ = *start;
    }
}

void SquareChoice::MoveTo(int x, int y) {
    // The size stays fixed: a square 40 wide in a picture 100 wide can start at 60 at most.
    square_.x = std::clamp(x, 0, width_ - square_.width);
    square_.y = std::clamp(y, 0, height_ - square_.height);
}

void SquareChoice::DragCorner(SquareCorner corner, int x, int y) {
    const int left = square_.x;
    const int top = square_.y;
    const int right = square_.x + square_.width; // one past, the far edges
    const int bottom = square_.y + square_.height;
    const bool movesLeft = corner == SquareCorner::TopLeft || corner == SquareCorner::BottomLeft;
    const bool movesTop = corner == SquareCorner::TopLeft || corner == SquareCorner::TopRight;
    // Held edges, and the room beyond them on the dragged side.
    const int across = movesLeft ? right - x : x - left;
    const int down = movesTop ? bottom - y : y - top;
    const int roomAcross = movesLeft ? right : width_ - left;
    const int roomDown = movesTop ? bottom : height_ - top;
    // The longer pull sets the side, limited by the tighter room. With a square of 20 at (10, 10),
    // dragging the top left corner to (-10, 20) pulls 40 and 10; the room is 30, so the side
    // becomes 30 at (0, 0).
    const int side = std::clamp(std::max(across, down), 1, std::min(roomAcross, roomDown));
    square_.width = side;
    square_.height = side;
    square_.x = movesLeft ? right - side : left;
    square_.y = movesTop ? bottom - side : top;
}
