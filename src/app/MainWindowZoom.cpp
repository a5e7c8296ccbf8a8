/*
 * Scales places and sizes for the zoom and steps through the fixed percentages. The stepping
 * relies on kZoomPercents being in ascending order.
 */
#include "app/MainWindowZoom.h"

#include <algorithm>

PixelPlace ZoomedPlace(const TwipRect& place, int percent) {
    return {ZoomedPixels(place.left, percent), ZoomedPixels(place.top, percent),
            ZoomedPixels(place.width, percent), ZoomedPixels(place.height, percent)};
}

int ZoomedSize(int pixels, int percent) {
    // Adding 50 before the division rounds to the nearest pixel: 13 at 150 % is (1950 + 50) / 100
    // = 20.
    return std::max(1, (pixels * percent + 50) / 100);
}

int ValidZoom(int percent) {
    return std::find(kZoomPercents.begin(), kZoomPercents.end(), percent) != kZoomPercents.end()
               ? percent
               : kDefaultZoomPercent;
}

int ZoomIn(int percent) {
    for (const int step : kZoomPercents) {
        if (step > percent) {
            return step;
        }
    }
    return kZoomPercents.back();
}

int ZoomOut(int percent) {
    // Walking down from the largest, the first step below percent is the nearest one: 200 gives
    // 150.
    for (auto step = kZoomPercents.rbegin(); step != kZoomPercents.rend(); ++step) {
        if (*step < percent) {
            return *step;
        }
    }
    return kZoomPercents.front();
}
