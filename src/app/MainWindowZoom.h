#pragma once
// The main window's zoom: the form, its previews and the "Original" box drawn larger for today's
// screens, every place still read from the one layout table in twips. At 100 % every control lies
// exactly where it always has.

#include "types/TwipRect.h"

#include <array>

inline constexpr std::array<int, 3> kZoomPercents = {100, 150, 200};
inline constexpr int kDefaultZoomPercent = 100;

// A place in pixels of the form.
struct PixelPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelPlace&) const = default;
};

// Twips to pixels at `percent`, rounded down as the unzoomed form always has.
constexpr int ZoomedPixels(int twips, int percent) {
    return twips * percent / (kTwipsPerPixel * 100);
}

// A place of the layout table in pixels at `percent`.
PixelPlace ZoomedPlace(const TwipRect& place, int percent);

// A size in pixels (a font's, a frame line's) at `percent`, to the nearest pixel and at least 1.
int ZoomedSize(int pixels, int percent);

// A stored zoom: one of kZoomPercents, else the default.
int ValidZoom(int percent);

// The next zoom up or down from `percent`; the largest or smallest stays where it is.
int ZoomIn(int percent);
int ZoomOut(int percent);
