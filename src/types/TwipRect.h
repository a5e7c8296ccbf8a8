#pragma once
// Places and sizes of controls in twips, the unit the windows' layout tables are written in.

constexpr int kTwipsPerPixel = 15;

struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

constexpr int TwipsToPixels(int twips) {
    return twips / kTwipsPerPixel;
}
