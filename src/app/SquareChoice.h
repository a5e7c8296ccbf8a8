#pragma once
// The square that "Choose the square…" edits, in picture pixels: moved and resized by the user and
// always kept inside the picture, at least one pixel a side.

#include "convert/PictureOptions.h"

#include <optional>

enum class SquareCorner { TopLeft, TopRight, BottomLeft, BottomRight };

// The side, in screen pixels, up to which a small picture is enlarged to be handled comfortably.
inline constexpr int kWorkableSide = 256;

// How much the square dialog magnifies a width × height picture shown within fitWidth × fitHeight:
// a picture larger than that is shrunk to fit; a smaller one is enlarged by the least whole factor
// that brings its longer side to kWorkableSide, as far as it still fits, so that its pixels stay
// square and sharp; never less than its own size.
double SquareDialogScale(int width, int height, int fitWidth, int fitHeight);

class SquareChoice {
public:
    // Starts at `start` when it is a square inside the picture, otherwise at the middle square. The
    // picture must have pixels.
    SquareChoice(int pictureWidth, int pictureHeight, const std::optional<FrameRect>& start);

    const FrameRect& Square() const { return square_; }
    int PictureWidth() const { return width_; }
    int PictureHeight() const { return height_; }

    // Moves the square's top-left corner to (x, y), or as near as keeps the square inside.
    void MoveTo(int x, int y);
    void MoveBy(int dx, int dy) { MoveTo(square_.x + dx, square_.y + dy); }

    // `corner` dragged to the picture point (x, y) with the opposite corner held: the side becomes
    // the larger of the two distances, at least 1 and at most what fits on that side.
    void DragCorner(SquareCorner corner, int x, int y);

private:
    int width_;
    int height_;
    FrameRect square_;
};
