/*
 * Turns the stored rows of a lossless picture back into pixels, one transform and one row at a
 * time. The factories fix the widths and the tile codes or palette, and Undo then picks the
 * routine for the kind, which fills the object's row buffer and returns it. The predictor carries
 * state from row to row: it guesses from its own previous result, so its rows must start at 0 and
 * go down without a gap. Channel sums wrap modulo 256, except in the two clamped guesses.
 */
#include "convert/WebpLosslessTransforms.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace {

constexpr std::uint32_t kOpaqueBlack = 0xff000000u;

// Each channel added, modulo 256.
std::uint32_t AddPixels(std::uint32_t a, std::uint32_t b) {
    // Every other channel is masked out so that a carry falls into an empty byte and is masked
    // away: blue 0xff + 0x02 gives 0x101, of which 0x01 stays. The carry out of alpha drops off
    // the top of the word.
    const std::uint32_t alphaAndGreen = (a & 0xff00ff00u) + (b & 0xff00ff00u);
    const std::uint32_t redAndBlue = (a & 0x00ff00ffu) + (b & 0x00ff00ffu);
    return (alphaAndGreen & 0xff00ff00u) | (redAndBlue & 0x00ff00ffu);
}

// Each channel's mean, rounded down.
std::uint32_t Average(std::uint32_t a, std::uint32_t b) {
    // The sum is twice the shared bits plus the differing ones, so nothing overflows. The mask
    // clears each channel's lowest differing bit, which the shift would otherwise push into the
    // channel below. For 5 and 8: (13 & 0xfe) >> 1 is 6, plus 0 shared, is 6.
    return (((a ^ b) & 0xfefefefeu) >> 1) + (a & b);
}

int Channel(std::uint32_t pixel, int shift) {
    return static_cast<int>((pixel >> shift) & 0xff);
}

std::uint32_t Clamped(int value) {
    return static_cast<std::uint32_t>(std::clamp(value, 0, 255));
}

// Of the top and the left pixel, the one nearer to left + top - top-left.
std::uint32_t Select(std::uint32_t top, std::uint32_t left, std::uint32_t topLeft) {
    int towardsTop = 0; // how much nearer the top pixel is than the left one
    for (int shift = 0; shift < 32; shift += 8) {
        const int corner = Channel(topLeft, shift);
        // The estimate is |left - corner| away from top and |top - corner| away from left, so it
        // need not be computed. Left 10, top 50 and corner 12 estimate 48: 2 from top, 38 from
        // left, and the sum gets -36. A negative total thus means top is nearer, and a tie goes to
        // top as well.
        towardsTop += std::abs(Channel(left, shift) - corner) - std::abs(Channel(top, shift) - corner);
    }
    return towardsTop <= 0 ? top : left;
}

// Computes a + b - c in each channel, held to 0..255 instead of wrapping: 200 + 100 - 20 gives
// 255. Clamping before the shift keeps a channel from spilling into its neighbours.
std::uint32_t ClampedAddSubtractFull(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        result |= Clamped(Channel(a, shift) + Channel(b, shift) - Channel(c, shift)) << shift;
    }
    return result;
}

std::uint32_t ClampedAddSubtractHalf(std::uint32_t a, std::uint32_t b) {
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int mean = Channel(a, shift);
        // The division rounds towards zero, which a right shift would not: mean 10 and b 13 give
        // 10 + (-3 / 2) = 9, while a shift would give 8.
        result |= Clamped(mean + (mean - Channel(b, shift)) / 2) << shift;
    }
    return result;
}

// The guess of mode `Mode` from the left pixel and the row above at the pixel (top[-1] top-left,
// top[1] top-right).
template <int Mode> std::uint32_t Predict(std::uint32_t left, const std::uint32_t* top) {
    if constexpr (Mode == 0) {
        return kOpaqueBlack;
    } else if constexpr (Mode == 1) {
        return left;
    } else if constexpr (Mode == 2) {
        return top[0];
    } else if constexpr (Mode == 3) {
        return top[1];
    } else if constexpr (Mode == 4) {
        return top[-1];
    } else if constexpr (Mode == 5) {
        return Average(Average(left, top[1]), top[0]);
    } else if constexpr (Mode == 6) {
        return Average(left, top[-1]);
    } else if constexpr (Mode == 7) {
        return Average(left, top[0]);
    } else if constexpr (Mode == 8) {
        return Average(top[-1], top[0]);
    } else if constexpr (Mode == 9) {
        return Average(top[0], top[1]);
    } else if constexpr (Mode == 10) {
        return Average(Average(left, top[-1]), Average(top[0], top[1]));
    } else if constexpr (Mode == 11) {
        return Select(top[0], left, top[-1]);
    } else if constexpr (Mode == 12) {
        return ClampedAddSubtractFull(left, top[0], top[-1]);
    } else {
        return ClampedAddSubtractHalf(Average(left, top[0]), top[-1]);
    }
}

// Undoes one run of pixels that share a mode. Each guess may read the pixel just written at x - 1,
// so the run must go left to right and `from` must be at least 1. Some modes read top[x + 1], so
// the row above needs one entry past the width.
template <int Mode>
void AddPredicted(const std::uint32_t* input, std::uint32_t* out, const std::uint32_t* top, int from,
                  int to) {
    for (int x = from; x < to; ++x) {
        out[x] = AddPixels(input[x], Predict<Mode>(out[x - 1], top + x));
    }
}

using AddPredictedRun = void (*)(const std::uint32_t*, std::uint32_t*, const std::uint32_t*, int, int);

template <std::size_t... Modes> constexpr auto PredictorRuns(std::index_sequence<Modes...>) {
    return std::array<AddPredictedRun, sizeof...(Modes)>{&AddPredicted<static_cast<int>(Modes)>...};
}

// Indexed by a tile's mode. TileMode can give up to 15 but there are fourteen entries, so
// ValidModes must hold before rows are undone.
constexpr auto kPredictorRuns = PredictorRuns(std::make_index_sequence<14>{});

int TileMode(std::uint32_t code) {
    return static_cast<int>((code >> 8) & 0xf);
}

// Both factors are signed and the product counts in 32nds, rounded down: 16 times -10 is -160,
// giving -5, while -1 times 1 gives -1.
int ColorDelta(std::int8_t multiplier, std::int8_t colour) {
    return (int{multiplier} * int{colour}) >> 5;
}

// The multipliers of one tile of the colour transform.
struct ColorMultipliers {
    explicit ColorMultipliers(std::uint32_t code)
        : greenToRed(static_cast<std::int8_t>(code & 0xff)),
          greenToBlue(static_cast<std::int8_t>((code >> 8) & 0xff)),
          redToBlue(static_cast<std::int8_t>((code >> 16) & 0xff)) {}
    std::int8_t greenToRed;
    std::int8_t greenToBlue;
    std::int8_t redToBlue;
};

// Green is stored unchanged and corrects the other two. Red must be restored before blue, because
// blue's second correction uses the restored red and not the stored one.
std::uint32_t UndoColorTransform(ColorMultipliers m, std::uint32_t pixel) {
    const auto green = static_cast<std::int8_t>((pixel >> 8) & 0xff);
    const int red = (Channel(pixel, 16) + ColorDelta(m.greenToRed, green)) & 0xff;
    const int blue = (Channel(pixel, 0) + ColorDelta(m.greenToBlue, green) +
                      ColorDelta(m.redToBlue, static_cast<std::int8_t>(red))) &
                     0xff;
    return (pixel & 0xff00ff00u) | static_cast<std::uint32_t>(red) << 16 | static_cast<std::uint32_t>(blue);
}

// Rounds up so that a partly filled last tile counts: 17 pixels in tiles of 8 make (17 + 7) >> 3 =
// 3.
int TilesAcross(int width, int bits) {
    return (width + (1 << bits) - 1) >> bits;
}

} // namespace

LosslessTransform::LosslessTransform(TransformKind kind, int width, int inputWidth, int bits,
                                     std::vector<std::uint32_t> data)
    : kind_(kind), width_(width), inputWidth_(inputWidth), bits_(bits),
      tilesPerRow_(TilesAcross(width, bits)), data_(std::move(data)), row_(static_cast<std::size_t>(width)) {
    if (kind == TransformKind::Predictor) {
        // The extra entry stands in for the top-right neighbour of the last pixel.
        above_.assign(static_cast<std::size_t>(width) + 1, 0);
    }
}

LosslessTransform LosslessTransform::Tiled(TransformKind kind, int width, int tileBits,
                                           std::vector<std::uint32_t> tiles) {
    return LosslessTransform(kind, width, width, tileBits, std::move(tiles));
}

LosslessTransform LosslessTransform::SubtractGreen(int width) {
    return LosslessTransform(TransformKind::SubtractGreen, width, width, 0, {});
}

// A bundle is eight bits, so the fewer bits an index needs, the more fit: 17 colours or more take
// 8 bits each, 5 to 16 take 4, 3 or 4 take 2, and 1 or 2 take 1.
int LosslessTransform::BundleBits(int colours) {
    return colours > 16 ? 0 : colours > 4 ? 1 : colours > 2 ? 2 : 3;
}

LosslessTransform LosslessTransform::ColorIndexing(int width,
                                                   const std::vector<std::uint32_t>& storedPalette) {
    const int bits = BundleBits(static_cast<int>(storedPalette.size()));
    // Every index the stored pixels can hold has a colour: past the palette, transparent black.
    std::vector<std::uint32_t> palette(std::size_t{1} << (8 >> bits), 0);
    std::uint32_t colour = 0;
    // The table has 256, 16, 4 or 2 entries to match the index size, so storedPalette may hold at
    // most 256 colours.
    for (std::size_t i = 0; i < storedPalette.size(); ++i) {
        colour = AddPixels(colour, storedPalette[i]);
        palette[i] = colour;
    }
    return LosslessTransform(TransformKind::ColorIndexing, width, TilesAcross(width, bits), bits,
                             std::move(palette));
}

bool LosslessTransform::ValidModes() const {
    return kind_ != TransformKind::Predictor ||
           std::all_of(data_.begin(), data_.end(), [](std::uint32_t code) { return TileMode(code) < 14; });
}

const std::uint32_t* LosslessTransform::Undo(int y, const std::uint32_t* input) {
    switch (kind_) {
    case TransformKind::Predictor:
        UndoPredictor(y, input);
        break;
    case TransformKind::CrossColor:
        UndoCrossColor(y, input);
        break;
    case TransformKind::SubtractGreen:
        UndoSubtractGreen(input);
        break;
    case TransformKind::ColorIndexing:
        UndoColorIndexing(input);
        break;
    }
    return row_.data();
}

void LosslessTransform::UndoPredictor(int y, const std::uint32_t* input) {
    std::uint32_t* out = row_.data();
    const std::uint32_t* top = above_.data();
    if (y == 0) {
        // The first row guesses opaque black for its first pixel and the left pixel for the others.
        out[0] = AddPixels(input[0], kOpaqueBlack);
        // Tile modes do not apply to the first row, so the codes are not read here.
        AddPredicted<1>(input, out, top, 1, width_);
    } else {
        // The first column guesses the pixel above; the last pixel's top-right is the row's first.
        out[0] = AddPixels(input[0], top[0]);
        // Must be set before the runs below, as the last pixel may read it through top[x + 1].
        above_[static_cast<std::size_t>(width_)] = out[0];
        const std::uint32_t* modes = data_.data() + static_cast<std::size_t>(y >> bits_) * tilesPerRow_;
        const int tile = 1 << bits_;
        for (int from = 1; from < width_;) {
            // The first run starts at 1 but still ends on a tile edge: with tiles of 8 and a width
            // of 20 the runs are 1 to 8, 8 to 16 and 16 to 20.
            const int to = std::min(width_, (from >> bits_ << bits_) + tile);
            kPredictorRuns[static_cast<std::size_t>(TileMode(modes[from >> bits_]))](input, out, top, from,
                                                                                     to);
            from = to;
        }
    }
    // Copied only once the row is finished, since the runs still read the old row above.
    std::copy(out, out + width_, above_.begin());
}

void LosslessTransform::UndoCrossColor(int y, const std::uint32_t* input) {
    const std::uint32_t* codes = data_.data() + static_cast<std::size_t>(y >> bits_) * tilesPerRow_;
    for (int from = 0; from < width_;) {
        const int to = std::min(width_, from + (1 << bits_));
        const ColorMultipliers multipliers(codes[from >> bits_]);
        for (int x = from; x < to; ++x) {
            row_[static_cast<std::size_t>(x)] = UndoColorTransform(multipliers, input[x]);
        }
        from = to;
    }
}

void LosslessTransform::UndoSubtractGreen(const std::uint32_t* input) {
    for (int x = 0; x < width_; ++x) {
        const std::uint32_t green = (input[x] >> 8) & 0xff;
        // Adds green to red and blue in one sum; the mask drops the carries, so both wrap modulo
        // 256.
        const std::uint32_t redAndBlue = ((input[x] & 0x00ff00ffu) + (green << 16 | green)) & 0x00ff00ffu;
        row_[static_cast<std::size_t>(x)] = (input[x] & 0xff00ff00u) | redAndBlue;
    }
}

void LosslessTransform::UndoColorIndexing(const std::uint32_t* input) {
    const int perPixel = 1 << bits_;
    const int indexBits = 8 >> bits_;
    const std::uint32_t indexMask = (1u << indexBits) - 1;
    for (int x = 0; x < width_; ++x) {
        const std::uint32_t bundle = (input[x >> bits_] >> 8) & 0xff;
        // The leftmost pixel has the lowest bits. With four indexes to a bundle, 0xe4 gives 0, 1,
        // 2, 3; pixel 5 reads input[1], shifts by 2 and gets 1. The mask keeps the index within
        // the palette table, so no bounds check is needed.
        const std::uint32_t index = (bundle >> ((x & (perPixel - 1)) * indexBits)) & indexMask;
        row_[static_cast<std::size_t>(x)] = data_[index];
    }
}
