#include "convert/Sampling.h"

#include "convert/AreaSampling.h"
#include "convert/PictureFrame.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace {

constexpr int kSide = Surface::kSide;
constexpr PackedColor kWhite = PackColor(255, 255, 255);

// Sample rows and columns as pixel indices, per target row or column.
struct SampleGrid {
    std::array<std::vector<int>, kSide> columns;
    std::array<std::vector<int>, kSide> rows;
};

SampleGrid MakeSampleGrid(int width, int height) {
    SampleGrid grid;
    for (int x = 0; x < kSide; ++x) {
        for (const float sx : HorizontalSamplePositions(width, x)) {
            grid.columns[x].push_back(static_cast<int>(std::floor(sx)));
        }
    }
    for (int y = 0; y < kSide; ++y) {
        for (const float sy : VerticalSamplePositions(height, y)) {
            grid.rows[y].push_back(static_cast<int>(std::floor(sy)));
        }
    }
    return grid;
}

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
    const SampleGrid grid = MakeSampleGrid(picture.width, picture.height);
    struct Sums {
        std::int64_t red = 0, green = 0, blue = 0, count = 0;
    };
    std::array<std::array<Sums, kSide>, kSide> cells{}; // [y][x]
    // The sums are integers, so their order does not matter: read each sample row once, left to
    // right, rather than column by column down a large picture.
    for (int y = 0; y < kSide; ++y) {
        for (const int row : grid.rows[y]) {
            for (int x = 0; x < kSide; ++x) {
                Sums& sums = cells[y][x];
                for (const int column : grid.columns[x]) {
                    const Rgb c = SplitColor(picture.Pixel(column, row));
                    sums.red += c.red;
                    sums.green += c.green;
                    sums.blue += c.blue;
                    ++sums.count;
                }
            }
        }
    }
    for (int x = 0; x < kSide; ++x) {
        for (int y = 0; y < kSide; ++y) {
            const Sums& s = cells[y][x];
            // Non-negative integer division is the floor of the quotient.
            box.SetPixel(x, y,
                         PackColor(static_cast<int>(s.red / s.count), static_cast<int>(s.green / s.count),
                                   static_cast<int>(s.blue / s.count)));
        }
    }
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
