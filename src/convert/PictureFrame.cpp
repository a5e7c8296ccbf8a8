/*
 * Picks the rectangle of a picture to use and turns it into a view of the same pixels. FrameOf
 * takes the rectangle from the options and passes a chosen one through FrameProblem before
 * returning it. FramedView then only adjusts the pointer and size without checking, so a frame
 * from elsewhere must pass FrameProblem first.
 */
#include "convert/PictureFrame.h"

#include <algorithm>
#include <stdexcept>

FrameRect MiddleSquare(int width, int height) {
    const int side = std::min(width, height);
    // For 7 x 4 the side is 4 and x is 3 / 2 = 1, leaving two columns on the right.
    return {(width - side) / 2, (height - side) / 2, side, side};
}

std::string FrameProblem(const FrameRect& frame, int width, int height) {
    if (frame.width < 1 || frame.height < 1) {
        return "The frame must be at least one pixel wide and high.";
    }
    // Compared in 64 bits so that huge values cannot wrap.
    const long long right = static_cast<long long>(frame.x) + frame.width;
    const long long bottom = static_cast<long long>(frame.y) + frame.height;
    if (frame.x < 0 || frame.y < 0 || right > width || bottom > height) {
        return "The frame " + std::to_string(frame.width) + " x " + std::to_string(frame.height) + " at " +
               std::to_string(frame.x) + ", " + std::to_string(frame.y) + " does not fit inside the " +
               std::to_string(width) + " x " + std::to_string(height) + " picture.";
    }
    return {};
}

FrameRect FrameOf(const PictureOptions& options, int width, int height) {
    switch (options.framing) {
    case Framing::MiddleSquare:
        return MiddleSquare(width, height);
    case Framing::ChosenSquare: {
        if (!options.chosen) {
            throw std::invalid_argument("No square has been chosen on this picture.");
        }
        const std::string problem = FrameProblem(*options.chosen, width, height);
        if (!problem.empty()) {
            throw std::invalid_argument(problem);
        }
        return *options.chosen;
    }
    case Framing::WholePicture:
        break;
    }
    return {0, 0, width, height};
}

PixelView FramedView(const PixelView& picture, const FrameRect& frame) {
    PixelView view = picture;
    view.width = frame.width;
    view.height = frame.height;
    // A pixel takes 4 bytes. The stride stays the whole picture's, so stepping down a row skips
    // the pixels outside the frame.
    view.bits = picture.bits + frame.y * picture.strideBytes + static_cast<std::ptrdiff_t>(frame.x) * 4;
    return view;
}
