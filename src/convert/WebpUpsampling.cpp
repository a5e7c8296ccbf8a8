#include "convert/WebpUpsampling.h"

#include <vector>

namespace {

// libwebp's YUV to RGB: 14-bit luma and chroma factors, results in 6 fractional bits, clipped.
constexpr int kFractionBits = 6;
constexpr int kInRange = (256 << kFractionBits) - 1;

int MultHi(int v, int factor) {
    return (v * factor) >> 8;
}

std::uint8_t Clip8(int v) {
    return static_cast<std::uint8_t>((v & ~kInRange) == 0 ? v >> kFractionBits : v < 0 ? 0 : 255);
}

std::uint8_t RedOf(int y, int v) {
    return Clip8(MultHi(y, 19077) + MultHi(v, 26149) - 14234);
}

std::uint8_t GreenOf(int y, int u, int v) {
    return Clip8(MultHi(y, 19077) - MultHi(u, 6419) - MultHi(v, 13320) + 8708);
}

std::uint8_t BlueOf(int y, int u) {
    return Clip8(MultHi(y, 19077) + MultHi(u, 33050) - 17685);
}

// One chroma plane upsampled along a row: `top` and `current` are the chroma rows above and below
// the output row, which lies nearer `top` unless `nearCurrent`. Each output is libwebp's 9:3:3:1
// blend of the four samples around it, rounded as it rounds.
void UpsampleChroma(const std::uint8_t* top, const std::uint8_t* current, bool nearCurrent, int width,
                    std::uint8_t* out) {
    const std::uint8_t* near = nearCurrent ? current : top;
    const std::uint8_t* far = nearCurrent ? top : current;
    out[0] = static_cast<std::uint8_t>((3 * near[0] + far[0] + 2) >> 2);
    const int pairs = (width - 1) >> 1;
    for (int x = 1; x <= pairs; ++x) {
        const int tl = top[x - 1];
        const int t = top[x];
        const int l = current[x - 1];
        const int c = current[x];
        const int sum = tl + t + l + c + 8;
        const int diagonal12 = (sum + 2 * (t + l)) >> 3;
        const int diagonal03 = (sum + 2 * (tl + c)) >> 3;
        if (nearCurrent) {
            out[2 * x - 1] = static_cast<std::uint8_t>((diagonal03 + l) >> 1);
            out[2 * x] = static_cast<std::uint8_t>((diagonal12 + c) >> 1);
        } else {
            out[2 * x - 1] = static_cast<std::uint8_t>((diagonal12 + tl) >> 1);
            out[2 * x] = static_cast<std::uint8_t>((diagonal03 + t) >> 1);
        }
    }
    if ((width & 1) == 0) {
        out[width - 1] = static_cast<std::uint8_t>((3 * near[pairs] + far[pairs] + 2) >> 2);
    }
}

// The row's luma and upsampled chroma, handed to `put(x, y, u, v)` pixel by pixel.
template <typename Put> void UpsampleRow(const YuvPlanes& planes, int row, Put put) {
    const ChromaRows rows = ChromaRowsOf(row, planes.height);
    // Rows pair up as libwebp pairs them: row 0 alone, then (1, 2), (3, 4)...; the first of a pair
    // lies nearer the chroma row above, the second nearer the one below.
    const bool nearCurrent = row > 0 && (row & 1) == 0;
    thread_local std::vector<std::uint8_t> u;
    thread_local std::vector<std::uint8_t> v;
    u.resize(static_cast<std::size_t>(planes.width));
    v.resize(static_cast<std::size_t>(planes.width));
    const std::size_t top = static_cast<std::size_t>(rows.top) * planes.uvStride;
    const std::size_t current = static_cast<std::size_t>(rows.current) * planes.uvStride;
    UpsampleChroma(planes.u + top, planes.u + current, nearCurrent, planes.width, u.data());
    UpsampleChroma(planes.v + top, planes.v + current, nearCurrent, planes.width, v.data());
    const std::uint8_t* luma = planes.y + static_cast<std::size_t>(row) * planes.yStride;
    for (int x = 0; x < planes.width; ++x) {
        put(x, luma[x], u[static_cast<std::size_t>(x)], v[static_cast<std::size_t>(x)]);
    }
}

} // namespace

ChromaRows ChromaRowsOf(int row, int height) {
    if (row == 0) {
        return {0, 0};
    }
    const int below = (row + 1) / 2; // the chroma row under the pair's second row
    if ((row & 1) == 1 && row == height - 1) {
        return {below - 1, below - 1}; // the last row of an even height stands alone
    }
    return {below - 1, below};
}

void UpsampleRgbRow(const YuvPlanes& planes, int row, std::uint8_t* rgb) {
    UpsampleRow(planes, row, [rgb](int x, int y, int u, int v) {
        std::uint8_t* p = rgb + 3 * static_cast<std::ptrdiff_t>(x);
        p[0] = RedOf(y, v);
        p[1] = GreenOf(y, u, v);
        p[2] = BlueOf(y, u);
    });
}

void UpsampleBgraRow(const YuvPlanes& planes, int row, std::uint8_t* bgra) {
    const std::uint8_t* alpha =
        planes.a ? planes.a + static_cast<std::size_t>(row) * planes.aStride : nullptr;
    UpsampleRow(planes, row, [bgra, alpha](int x, int y, int u, int v) {
        std::uint8_t* p = bgra + 4 * static_cast<std::ptrdiff_t>(x);
        p[0] = BlueOf(y, u);
        p[1] = GreenOf(y, u, v);
        p[2] = RedOf(y, v);
        p[3] = alpha ? alpha[x] : 0xFF;
    });
}
