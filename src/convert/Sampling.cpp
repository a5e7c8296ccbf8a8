/*
 * Makes a box of cells from a fully decoded picture. SampleCells cuts out the chosen frame and
 * then places it as pixel art, centres it, averages areas or averages point samples; both
 * SamplePicture overloads go through it and keep one tile. StretchPicture goes straight to the
 * point samples, with no frame or options.
 */
#include "convert/Sampling.h"

#include "convert/AreaSampling.h"
#include "convert/PictureFrame.h"
#include "convert/PixelArt.h"
#include "convert/StretchSamplePlan.h"

#include <cmath>

bool ShouldStretch(float pictureWidth, float pictureHeight, bool stretchOption, BoxSize box) {
    // A picture larger than the box in either direction is stretched whatever the option says; an
    // exact fit is not larger.
    return pictureHeight > static_cast<float>(box.rows) || pictureWidth > static_cast<float>(box.columns) ||
           stretchOption;
}

std::vector<float> HorizontalSamplePositions(int width, int x, int columns) {
    const float cell = static_cast<float>(width) / static_cast<float>(columns);
    const float step = cell / 4.0f;
    const float last = static_cast<float>(x + 1) * cell - step;
    std::vector<float> positions;
    // Width 64 over 32 columns gives cells of 2 and steps of 0.5, so x 1 yields 2, 2.5, 3 and 3.5.
    // The width must be positive, or the step is 0 and the loop never ends.
    for (float sx = static_cast<float>(x) * cell; sx <= last; sx += step) {
        positions.push_back(sx);
    }
    return positions;
}

std::vector<float> VerticalSamplePositions(int height, int y, int rows) {
    const float cell = static_cast<float>(height) / static_cast<float>(rows);
    const float step = cell / 4.0f;
    const float last = static_cast<float>(y + 1) * cell - step;
    std::vector<float> positions;
    // Unlike the horizontal start, this one is rounded down, which can add positions. Height 48
    // over 32 rows gives cells of 1.5, and y 1 yields five: 1, 1.375, 1.75, 2.125 and 2.5.
    for (float sy = std::floor(static_cast<float>(y) * cell); sy <= last; sy += step) {
        positions.push_back(sy);
    }
    return positions;
}

void StretchPicture(const PixelView& picture, Surface& box) {
    const StretchSamplePlan plan(picture.width, picture.height);
    plan.Average(plan.Gather(picture), box);
}

CentreOffsets CentringOffsets(float pictureWidth, float pictureHeight, BoxSize box) {
    // Floor puts the odd spare cell on the right or bottom: width 5 in 32 starts at 13. It also
    // rounds an oversized picture's offset down, -1.5 to -2, where a plain cast would give -1.
    return {static_cast<int>(std::floor((static_cast<float>(box.columns) - pictureWidth) / 2.0f)),
            static_cast<int>(std::floor((static_cast<float>(box.rows) - pictureHeight) / 2.0f))};
}

void CentrePicture(const PixelView& picture, CellBox& box) {
    const BoxSize size = box.Size();
    const CentreOffsets offset =
        CentringOffsets(static_cast<float>(picture.width), static_cast<float>(picture.height), size);
    box.Fill(kWhite);
    for (int x = 0; x < picture.width; ++x) {
        for (int y = 0; y < picture.height; ++y) {
            const int bx = x + offset.x;
            const int by = y + offset.y;
            // A picture larger than the box is cropped here, and cells it does not cover keep the
            // white fill.
            if (bx >= 0 && bx < size.columns && by >= 0 && by < size.rows) {
                box.SetCell(bx, by, picture.Pixel(x, y));
            }
        }
    }
}

void SamplePicture(const PixelView& picture, bool stretchOption, Surface& box) {
    SamplePicture(picture, stretchOption, PictureOptions{}, box);
}

void SamplePicture(const PixelView& picture, bool stretchOption, const PictureOptions& options,
                   Surface& box) {
    CellBox cells;
    SampleCells(picture, stretchOption, options, cells);
    box = cells.Tile(0, 0);
}

void SampleCells(const PixelView& picture, bool stretchOption, const PictureOptions& options, CellBox& box) {
    const BoxSize size = box.Size();
    // An empty picture is settled before the frame is worked out or any size is divided.
    if (picture.width <= 0 || picture.height <= 0) {
        box.Fill(kWhite);
        return;
    }
    const PixelView framed = FramedView(picture, FrameOf(options, picture.width, picture.height));
    // Pixel art comes before the size test because it takes the stretch option itself.
    if (options.sampling == Sampling::PixelArt) {
        PlaceArtPixels(ArtPixelsOf(framed), stretchOption, box);
        return;
    }
    // The framed size counts: a 20 x 20 frame of a large picture is centred in a 32 x 32 box.
    // RowSink's constructor tests the same condition, and the two must agree for both routes to
    // give the same box.
    if (!ShouldStretch(static_cast<float>(framed.width), static_cast<float>(framed.height), stretchOption,
                       size)) {
        CentrePicture(framed, box);
    } else if (options.sampling == Sampling::AreaAverage) {
        AreaAveragePicture(framed, box);
    } else {
        const StretchSamplePlan plan(framed.width, framed.height, size);
        plan.Average(plan.Gather(framed), box);
    }
}
