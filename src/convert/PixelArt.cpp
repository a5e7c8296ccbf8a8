#include "convert/PixelArt.h"

#include "convert/Sampling.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace {

// The difference of two colours as the sum of their components' differences.
int Difference(PackedColor one, PackedColor two) {
    const Rgb a = SplitColor(one);
    const Rgb b = SplitColor(two);
    return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue);
}

// JPEG noise that a flat border may carry and still be one colour.
constexpr int kBorderNoise = 24;

struct Region {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // [x0, x1) x [y0, y1)
    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
};

// The colour of the picture's outer ring when all of it is one colour (within the noise).
std::optional<PackedColor> BorderColor(const PixelView& picture) {
    const PackedColor corner = picture.Pixel(0, 0);
    auto near = [&](int x, int y) { return Difference(picture.Pixel(x, y), corner) <= kBorderNoise; };
    for (int x = 0; x < picture.width; ++x) {
        if (!near(x, 0) || !near(x, picture.height - 1)) {
            return std::nullopt;
        }
    }
    for (int y = 0; y < picture.height; ++y) {
        if (!near(0, y) || !near(picture.width - 1, y)) {
            return std::nullopt;
        }
    }
    return corner;
}

// The smallest region holding every pixel that is not the border colour; empty when there is none.
Region ContentInside(const PixelView& picture, PackedColor border) {
    Region content{picture.width, picture.height, 0, 0};
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (Difference(picture.Pixel(x, y), border) > kBorderNoise) {
                content.x0 = std::min(content.x0, x);
                content.y0 = std::min(content.y0, y);
                content.x1 = std::max(content.x1, x + 1);
                content.y1 = std::max(content.y1, y + 1);
            }
        }
    }
    return content;
}

// How much the picture changes across each boundary between neighbouring columns (or rows) of the
// region: the mean and the largest difference of the pairs of pixels on either side. Boundary b
// lies before column (or row) b of the region, b = 1..width - 1.
struct Boundaries {
    std::vector<double> mean;
    std::vector<int> largest;
};

// Only every `step`-th row (or column) along the boundary is read: a quick look first.
Boundaries BoundariesOf(const PixelView& picture, const Region& region, bool acrossColumns, int step) {
    const int count = acrossColumns ? region.Width() : region.Height();
    const int length = acrossColumns ? region.Height() : region.Width();
    Boundaries result{std::vector<double>(static_cast<std::size_t>(std::max(count, 1)), 0.0),
                      std::vector<int>(static_cast<std::size_t>(std::max(count, 1)), 0)};
    for (int b = 1; b < count; ++b) {
        long sum = 0;
        int largest = 0;
        int along = 0;
        for (int t = 0; t < length; t += step, ++along) {
            const int d = acrossColumns ? Difference(picture.Pixel(region.x0 + b - 1, region.y0 + t),
                                                     picture.Pixel(region.x0 + b, region.y0 + t))
                                        : Difference(picture.Pixel(region.x0 + t, region.y0 + b - 1),
                                                     picture.Pixel(region.x0 + t, region.y0 + b));
            sum += d;
            largest = std::max(largest, d);
        }
        result.mean[static_cast<std::size_t>(b)] = static_cast<double>(sum) / along;
        result.largest[static_cast<std::size_t>(b)] = largest;
    }
    return result;
}

template <typename T> T LowerQuartile(std::vector<T> values) {
    if (values.empty()) {
        return T{};
    }
    const auto quarter = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 4);
    std::nth_element(values.begin(), quarter, values.end());
    return *quarter;
}

// What a boundary inside a block may show: the picture's own noise, judged from its quietest
// boundaries (inside blocks there are at least as many of those as there are block edges).
struct Noise {
    double mean = 0.0;
    int largest = 0;
};

Noise NoiseOf(const Boundaries& columns, const Boundaries& rows) {
    std::vector<double> means;
    std::vector<int> largest;
    for (const Boundaries* each : {&columns, &rows}) {
        means.insert(means.end(), each->mean.begin() + 1, each->mean.end());
        largest.insert(largest.end(), each->largest.begin() + 1, each->largest.end());
    }
    return {2.0 * LowerQuartile(means) + 0.5, 3 * LowerQuartile(largest) + 6};
}

// The boundaries where the picture changes beyond its noise: those must lie on block edges. JPEG
// rings beside an edge, so a boundary that changes less than a neighbour does is its ringing (block
// edges are at least two pixels apart).
std::vector<int> Edges(const Boundaries& boundaries, const Noise& noise) {
    std::vector<int> edges;
    const std::vector<double>& mean = boundaries.mean;
    for (std::size_t b = 1; b < mean.size(); ++b) {
        const bool beside =
            (b > 1 && mean[b - 1] > mean[b]) || (b + 1 < mean.size() && mean[b + 1] > mean[b]);
        if (!beside && (mean[b] > noise.mean || boundaries.largest[b] > noise.largest)) {
            edges.push_back(static_cast<int>(b));
        }
    }
    return edges;
}

// The largest spacing that puts every edge on a block edge: the gcd of their distances; 0 when
// there are fewer than two edges, which any spacing fits.
int SpacingOf(const std::vector<int>& edges) {
    int spacing = 0;
    for (int e : edges) {
        spacing = std::gcd(spacing, e - edges.front());
    }
    return spacing;
}

// Whether the block edges are where the picture changes: the mean change across them well above the
// mean change inside the blocks (in a photograph the two are alike wherever the lines are put).
bool EdgesStandOut(const Boundaries& boundaries, int size, int offset) {
    double across = 0.0, inside = 0.0;
    int acrossCount = 0, insideCount = 0;
    for (std::size_t b = 1; b < boundaries.mean.size(); ++b) {
        if ((static_cast<int>(b) - offset) % size == 0) {
            across += boundaries.mean[b];
            ++acrossCount;
        } else {
            inside += boundaries.mean[b];
            ++insideCount;
        }
    }
    if (acrossCount == 0) {
        return true; // no block edge this way: the other way decides
    }
    return across / acrossCount > 3.0 * (insideCount ? inside / insideCount : 0.0);
}

// Blocks of `size` whose edges fall at `first` + n * size, laid over `length` pixels: the first
// block's start and how many blocks are more than half inside.
struct Line {
    int start = 0;
    int count = 0;
};

Line BlocksAlong(int length, int size, int first) {
    int start = first % size;
    if (start > 0) {
        start -= size; // the block cut by the edge
    }
    if (2 * -start >= size) {
        start += size; // less than half of it is inside
    }
    int count = (length - start) / size;
    if (2 * ((length - start) % size) > size) {
        ++count;
    }
    return {start, count};
}

struct ArtAndBorder {
    Region content;
    std::optional<PackedColor> border;
};

ArtAndBorder ContentOf(const PixelView& picture) {
    const std::optional<PackedColor> border = BorderColor(picture);
    if (!border) {
        return {{0, 0, picture.width, picture.height}, std::nullopt};
    }
    return {ContentInside(picture, *border), border};
}

// The grid over `content`, reading every `step`-th line along each boundary.
std::optional<PixelGrid> GridOver(const PixelView& picture, const ArtAndBorder& found, int step) {
    const Region& content = found.content;
    const Boundaries columns = BoundariesOf(picture, content, true, step);
    const Boundaries rows = BoundariesOf(picture, content, false, step);
    const Noise noise = NoiseOf(columns, rows);
    const std::vector<int> columnEdges = Edges(columns, noise);
    const std::vector<int> rowEdges = Edges(rows, noise);
    const int spacing = std::gcd(SpacingOf(columnEdges), SpacingOf(rowEdges));
    const int largest = std::min(content.Width(), content.Height()) / 2;
    int size = 0;
    for (int k = std::min(spacing, largest); k >= 2; --k) {
        if (spacing % k == 0) {
            size = k;
            break;
        }
    }
    if (size < 2) {
        return std::nullopt;
    }
    const int offsetX = columnEdges.empty() ? 0 : columnEdges.front() % size;
    const int offsetY = rowEdges.empty() ? 0 : rowEdges.front() % size;
    if (!EdgesStandOut(columns, size, offsetX) || !EdgesStandOut(rows, size, offsetY)) {
        return std::nullopt;
    }
    const Line across = BlocksAlong(picture.width, size, content.x0 + offsetX);
    const Line down = BlocksAlong(picture.height, size, content.y0 + offsetY);
    return PixelGrid{size, across.start, down.start, across.count, down.count, found.border};
}

// Lines read along each boundary in the quick look.
constexpr int kQuickLines = 96;

} // namespace

std::optional<PixelGrid> FindPixelGrid(const PixelView& picture) {
    if (picture.width < 2 || picture.height < 2) {
        return std::nullopt;
    }
    const ArtAndBorder found = ContentOf(picture);
    const Region& content = found.content;
    if (content.Width() <= 0 || content.Height() <= 0) {
        return std::nullopt; // one colour all over
    }
    // A photograph shows itself on a few lines already; only what passes is read whole.
    const int step = std::max(1, std::max(content.Width(), content.Height()) / kQuickLines);
    if (step > 1 && !GridOver(picture, found, step)) {
        return std::nullopt;
    }
    return GridOver(picture, found, 1);
}

ArtPixels ReduceToArtPixels(const PixelView& picture, const PixelGrid& grid) {
    ArtPixels art{grid.columns, grid.rows, {}, grid.border};
    art.colors.reserve(static_cast<std::size_t>(grid.columns) * static_cast<std::size_t>(grid.rows));
    for (int j = 0; j < grid.rows; ++j) {
        for (int i = 0; i < grid.columns; ++i) {
            Region block{std::max(0, grid.left + i * grid.size), std::max(0, grid.top + j * grid.size),
                         std::min(picture.width, grid.left + (i + 1) * grid.size),
                         std::min(picture.height, grid.top + (j + 1) * grid.size)};
            if (block.Width() >= 3) {
                ++block.x0;
                --block.x1;
            }
            if (block.Height() >= 3) {
                ++block.y0;
                --block.y1;
            }
            long red = 0, green = 0, blue = 0;
            for (int y = block.y0; y < block.y1; ++y) {
                for (int x = block.x0; x < block.x1; ++x) {
                    const Rgb c = SplitColor(picture.Pixel(x, y));
                    red += c.red;
                    green += c.green;
                    blue += c.blue;
                }
            }
            const long count = static_cast<long>(block.Width()) * block.Height();
            auto mean = [count](long sum) { return static_cast<int>((sum + count / 2) / count); };
            art.colors.push_back(PackColor(mean(red), mean(green), mean(blue)));
        }
    }
    return art;
}

ArtPixels ArtPixelsOf(const PixelView& picture) {
    if (const std::optional<PixelGrid> grid = FindPixelGrid(picture)) {
        return ReduceToArtPixels(picture, *grid);
    }
    ArtPixels art{picture.width, picture.height, {}, std::nullopt};
    art.colors.reserve(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            art.colors.push_back(picture.Pixel(x, y));
        }
    }
    return art;
}

void PlaceArtPixels(const ArtPixels& art, bool stretchOption, CellBox& box) {
    const BoxSize size = box.Size();
    const auto width = static_cast<float>(art.columns);
    const auto height = static_cast<float>(art.rows);
    if (!ShouldStretch(width, height, stretchOption, size)) {
        const CentreOffsets offset = CentringOffsets(width, height, size);
        box.Fill(art.border.value_or(kWhite));
        for (int y = 0; y < art.rows; ++y) {
            for (int x = 0; x < art.columns; ++x) {
                box.SetCell(x + offset.x, y + offset.y, art.At(x, y));
            }
        }
        return;
    }
    // The art pixel under each cell's centre.
    for (int y = 0; y < size.rows; ++y) {
        const int ay = static_cast<int>((2L * y + 1) * art.rows / (2L * size.rows));
        for (int x = 0; x < size.columns; ++x) {
            const int ax = static_cast<int>((2L * x + 1) * art.columns / (2L * size.columns));
            box.SetCell(x, y, art.At(ax, ay));
        }
    }
}
