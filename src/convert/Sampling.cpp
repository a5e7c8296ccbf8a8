#include "convert/Sampling.h"

#include "convert/AreaSampling.h"
#include "convert/PictureFrame.h"
#include "convert/StretchSamplePlan.h"

#include <cmath>

namespace {

constexpr int kSide = Surface::kSide;

} // namespace

bool ShouldStretch(float pictureWidth, float pictureHeight, bool stretchOption) {
    return pictureHeight > 32.0f || pictureWidth > 32.0f || stretchOption;
}

std::vector<float> HorizontalSamplePositions(int width, int x) {
    const float cell = static_cast<float>(width) / 32.0f;
    const float step = cell / 4.0f;
    const float last = static_cast<float>(x + 1) * cell - step;
    std::vector<float> positions;
    for (float sx = static_cast<float>(x) * cell; sx <= last; sx += step) {
        positions.push_back(sx);
    }
    return positions;
}

std::vector<float> VerticalSamplePositions(int height, int y) {
    const float cell = static_cast<float>(height) / 32.0f;
    const float step = cell / 4.0f;
    const float last = static_cast<float>(y + 1) * cell - step;
    std::vector<float> positions;
    for (float sy = std::floor(static_cast<float>(y) * cell); sy <= last; sy += step) {
        positions.push_back(sy);
    }
    return positions;
}

void StretchPicture(const PixelView& picture, Surface& box) {
    const StretchSamplePlan plan(picture.width, picture.height);
    plan.Average(plan.Gather(picture), box);
}

CentreOffsets CentringOffsets(float pictureWidth, float pictureHeight) {
    return {static_cast<int>(std::floor((32.0f - pictureWidth) / 2.0f)),
            static_cast<int>(std::floor((32.0f - pictureHeight) / 2.0f))};
}

void CentrePicture(const PixelView& picture, Surface& box) {
    const CentreOffsets offset =
        CentringOffsets(static_cast<float>(picture.width), static_cast<float>(picture.height));
    box.Fill(kWhite);
    for (int x = 0; x < picture.width; ++x) {
        for (int y = 0; y < picture.height; ++y) {
            const int bx = x + offset.x;
            const int by = y + offset.y;
            if (bx >= 0 && bx < kSide && by >= 0 && by < kSide) {
                box.SetPixel(bx, by, picture.Pixel(x, y));
            }
        }
    }
}

void SamplePicture(const PixelView& picture, bool stretchOption, Surface& box) {
    if (picture.width <= 0 || picture.height <= 0) {
        box.Fill(kWhite);
        return;
    }
    if (ShouldStretch(static_cast<float>(picture.width), static_cast<float>(picture.height), stretchOption)) {
        StretchPicture(picture, box);
    } else {
        CentrePicture(picture, box);
    }
}

void SamplePicture(const PixelView& picture, bool stretchOption, const PictureOptions& options,
                   Surface& box) {
    if (picture.width <= 0 || picture.height <= 0) {
        box.Fill(kWhite);
        return;
    }
    const PixelView framed = FramedView(picture, FrameOf(options, picture.width, picture.height));
    if (options.sampling == Sampling::AreaAverage &&
        ShouldStretch(static_cast<float>(framed.width), static_cast<float>(framed.height), stretchOption)) {
        AreaAveragePicture(framed, box);
        return;
    }
    SamplePicture(framed, stretchOption, box);
}
