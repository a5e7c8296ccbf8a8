/*
 * Decodes a lossless WebP stream and hands its rows, top to bottom, to a row taker. After the
 * header come the transforms, then the colour cache and prefix codes, then the pixels; the stream
 * has no index, so each part must be read in exactly this order. Transform data and code group
 * maps are themselves small coded pictures, read by the same pixel decoder. Finished rows pass
 * through the transforms in reverse order, while a sliding window keeps the coded pixels that
 * later copies may refer to. A failed step gives nullopt or false, which is passed up to the
 * caller.
 */
#include "convert/WebpLosslessDecoder.h"

#include "convert/WebpLosslessTransforms.h"
#include "convert/WebpPrefixCode.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr std::uint32_t kSignature = 0x2f;
constexpr int kLiteralCodes = 256;
constexpr int kLengthCodes = 24;
constexpr int kDistanceCodes = 40;
constexpr int kLargestCacheBits = 11;
// The last length symbol, 23, has 10 extra bits and an offset of 3072, so it reaches at most 3072
// + 1023 + 1 = 4096.
constexpr int kLongestCopy = 4096;
// The last distance symbol, 39, has 18 extra bits: 786432 + 262143 + 1 = 1048576, less the 120
// near codes, which stays below this bound.
constexpr std::size_t kFarthestReference = std::size_t{1} << 20;
// Room past the pixels kept for references, for the row being decoded and a copy past its end.
constexpr std::size_t kWorkingRoom = std::size_t{1} << 18;
// Beyond these the stream is left to libwebp, rather than held here.
constexpr std::uint64_t kLargestTilePicture = std::uint64_t{1} << 22;
constexpr std::size_t kMostCodeGroups = 1024;

// The nearer distances, coded as offsets in rows and columns: (rows up << 4) | (8 - columns left).
constexpr std::array<std::uint8_t, 120> kNearDistances = {
    0x18, 0x07, 0x17, 0x19, 0x28, 0x06, 0x27, 0x29, 0x16, 0x1a, 0x26, 0x2a, 0x38, 0x05, 0x37,
    0x39, 0x15, 0x1b, 0x36, 0x3a, 0x25, 0x2b, 0x48, 0x04, 0x47, 0x49, 0x14, 0x1c, 0x35, 0x3b,
    0x46, 0x4a, 0x24, 0x2c, 0x58, 0x45, 0x4b, 0x34, 0x3c, 0x03, 0x57, 0x59, 0x13, 0x1d, 0x56,
    0x5a, 0x23, 0x2d, 0x44, 0x4c, 0x55, 0x5b, 0x33, 0x3d, 0x68, 0x02, 0x67, 0x69, 0x12, 0x1e,
    0x66, 0x6a, 0x22, 0x2e, 0x54, 0x5c, 0x43, 0x4d, 0x65, 0x6b, 0x32, 0x3e, 0x78, 0x01, 0x77,
    0x79, 0x53, 0x5d, 0x11, 0x1f, 0x64, 0x6c, 0x42, 0x4e, 0x76, 0x7a, 0x21, 0x2f, 0x75, 0x7b,
    0x31, 0x3f, 0x63, 0x6d, 0x52, 0x5e, 0x00, 0x74, 0x7c, 0x41, 0x4f, 0x10, 0x20, 0x62, 0x6e,
    0x30, 0x73, 0x7d, 0x51, 0x5f, 0x40, 0x72, 0x7e, 0x61, 0x6f, 0x50, 0x71, 0x7f, 0x60, 0x70};

// Rounds up so that a partial tile at the edge counts: 33 pixels in tiles of 4 (bits = 2) need 36
// >> 2 = 9.
int SubSampled(int size, int bits) {
    return (size + (1 << bits) - 1) >> bits;
}

// The five codes of one group: green (with lengths and cache indexes), red, blue, alpha, distance.
struct CodeGroup {
    // Symbols 0..255 are green values, 256..279 copy lengths, and those from 280 on places in the
    // colour cache.
    PrefixCode green;
    PrefixCode red;
    PrefixCode blue;
    PrefixCode alpha;
    PrefixCode distance;
};

// How one picture's pixels are coded: its colour cache and its code groups, chosen per tile.
struct EntropyCoding {
    // 0 means no cache; otherwise it has 1 << cacheBits entries.
    int cacheBits = 0;
    // A tile is 1 << groupBits pixels on a side.
    int groupBits = 0;
    int groupsAcross = 0;
    std::vector<std::uint32_t> groupOfTile; // empty for one group everywhere
    std::vector<CodeGroup> groups;
};

// Declared ahead because it and ReadEntropyCoding call each other. The nesting stops after one
// level, since a tile picture is read with mayUseGroups false.
std::optional<std::vector<std::uint32_t>> DecodeTilePicture(WebpBitReader& reader, int width, int height);

std::optional<CodeGroup> ReadCodeGroup(WebpBitReader& reader, int cacheBits) {
    const int cacheSize = cacheBits > 0 ? 1 << cacheBits : 0;
    // The codes follow one another in the stream in this order. After a failure the later ones
    // stay empty without reading further, so testing the last is enough.
    std::optional<PrefixCode> green = ReadPrefixCode(reader, kLiteralCodes + kLengthCodes + cacheSize);
    std::optional<PrefixCode> red = green ? ReadPrefixCode(reader, kLiteralCodes) : std::nullopt;
    std::optional<PrefixCode> blue = red ? ReadPrefixCode(reader, kLiteralCodes) : std::nullopt;
    std::optional<PrefixCode> alpha = blue ? ReadPrefixCode(reader, kLiteralCodes) : std::nullopt;
    std::optional<PrefixCode> distance = alpha ? ReadPrefixCode(reader, kDistanceCodes) : std::nullopt;
    if (!distance) {
        return std::nullopt;
    }
    return CodeGroup{std::move(*green), std::move(*red), std::move(*blue), std::move(*alpha),
                     std::move(*distance)};
}

// The tiles' groups, from the red and green of a picture of tiles; the number of groups.
std::size_t TakeGroupsOfTiles(std::vector<std::uint32_t>& tiles) {
    std::uint32_t most = 0;
    for (std::uint32_t& tile : tiles) {
        // Red is the high byte and green the low one: a tile pixel of 0xff010200 names group
        // 0x0102, which is 258, and makes the count at least 259.
        tile = (tile >> 8) & 0xffff;
        most = std::max(most, tile);
    }
    return std::size_t{most} + 1;
}

std::optional<EntropyCoding> ReadEntropyCoding(WebpBitReader& reader, int width, int height,
                                               bool mayUseGroups) {
    EntropyCoding coding;
    if (reader.Read(1)) {
        coding.cacheBits = static_cast<int>(reader.Read(4));
        // Four bits can hold 0..15, but only 1..11 is accepted.
        if (coding.cacheBits < 1 || coding.cacheBits > kLargestCacheBits) {
            return std::nullopt;
        }
    }
    std::size_t groupCount = 1;
    // The flag is in the stream only for the main picture. The order of the test matters: for a
    // tile picture no bit may be taken here.
    if (mayUseGroups && reader.Read(1)) {
        // Three bits plus 2 give tiles of 4 to 512 pixels on a side.
        coding.groupBits = static_cast<int>(reader.Read(3)) + 2;
        coding.groupsAcross = SubSampled(width, coding.groupBits);
        std::optional<std::vector<std::uint32_t>> tiles =
            DecodeTilePicture(reader, coding.groupsAcross, SubSampled(height, coding.groupBits));
        if (!tiles) {
            return std::nullopt;
        }
        groupCount = TakeGroupsOfTiles(*tiles);
        coding.groupOfTile = std::move(*tiles);
        if (groupCount > kMostCodeGroups) {
            return std::nullopt;
        }
    }
    coding.groups.reserve(groupCount);
    // The stream holds a group for each number up to the largest, so all are read, even one that
    // no tile names, to reach the pixels after them.
    for (std::size_t i = 0; i < groupCount; ++i) {
        std::optional<CodeGroup> group = ReadCodeGroup(reader, coding.cacheBits);
        if (!group) {
            return std::nullopt;
        }
        coding.groups.push_back(std::move(*group));
    }
    return coding;
}

// A copy's length, or its distance code, from its prefix symbol and extra bits.
std::uint32_t PrefixedValue(WebpBitReader& reader, int symbol) {
    if (symbol < 4) {
        return static_cast<std::uint32_t>(symbol) + 1;
    }
    // Symbol 7 has 2 extra bits and an offset of 3 << 2 = 12, giving 13..16; symbol 8 goes on with
    // 17..24.
    const int extraBits = (symbol - 2) >> 1;
    const std::uint32_t offset = static_cast<std::uint32_t>(2 + (symbol & 1)) << extraBits;
    return offset + reader.Read(extraBits) + 1;
}

// How many pixels back a distance code reaches in a picture `width` wide.
std::size_t DistanceOf(std::uint32_t code, int width) {
    // Codes above 120 are plain distances: 121 is one pixel back.
    if (code > kNearDistances.size()) {
        return code - kNearDistances.size();
    }
    // PrefixedValue gives at least 1, so code - 1 is a valid index. Code 1 is 0x18, one row up in
    // the same column, a distance of width; code 2 is 0x07, the pixel to the left.
    const std::uint8_t near = kNearDistances[code - 1];
    const int distance = (near >> 4) * width + 8 - (near & 0xf);
    // An offset up and to the right can come to nothing in a narrow picture: 0x19 at width 1 gives
    // 1 + 8 - 9 = 0, which is raised to 1.
    return static_cast<std::size_t>(std::max(distance, 1));
}

class ColorCache {
public:
    // Without a cache the shift is 32, which is undefined for a 32-bit value, so Insert may be
    // called only when Used is true.
    explicit ColorCache(int bits) : colors_(bits > 0 ? std::size_t{1} << bits : 0), shift_(32 - bits) {}
    bool Used() const { return !colors_.empty(); }
    // The product wraps at 32 bits and its top bits form the index, which therefore fits the
    // table. A colour that falls on a taken slot replaces the old one.
    void Insert(std::uint32_t argb) { colors_[(0x1e35a7bdu * argb) >> shift_] = argb; }
    std::uint32_t At(int index) const { return colors_[static_cast<std::size_t>(index)]; }

private:
    std::vector<std::uint32_t> colors_;
    int shift_;
};

// Decodes the coded pixels of a `width` x `height` picture into `pixels`, handing each finished row
// to `rowDone(row, pixels)`. When `pixels` is smaller than the picture, it keeps the pixels a
// reference may reach and moves them to its start as it fills.
template <typename RowDone>
bool DecodePixels(WebpBitReader& reader, const EntropyCoding& coding, int width, int height,
                  std::vector<std::uint32_t>& pixels, RowDone&& rowDone) {
    // Multiplied in 64 bits, as a large picture's pixel count need not fit an int.
    const std::uint64_t total = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    std::uint32_t* data = pixels.data();
    const std::size_t capacity = pixels.size();
    std::size_t pos = 0;       // the next pixel's place in data
    std::uint64_t dropped = 0; // pixels no longer in data
    std::size_t rowStart = 0;
    int column = 0;
    int row = 0;
    ColorCache cache(coding.cacheBits);
    const int cacheLimit = kLiteralCodes + kLengthCodes + (coding.cacheBits > 0 ? 1 << coding.cacheBits : 0);
    const bool grouped = !coding.groupOfTile.empty();
    const int groupMask = (1 << coding.groupBits) - 1;
    const auto groupAt = [&](int x, int y) {
        return &coding.groups[coding.groupOfTile[static_cast<std::size_t>(y >> coding.groupBits) *
                                                     static_cast<std::size_t>(coding.groupsAcross) +
                                                 static_cast<std::size_t>(x >> coding.groupBits)]];
    };
    const CodeGroup* group = &coding.groups.front();
    // Hands over the rows finished; false when the stream has run out under them.
    const auto finishRows = [&]() {
        // One copy can complete several rows, so the surplus columns are carried over and each row
        // is handed on in turn. This comes before the window moves, while rowStart still points at
        // the row.
        while (column >= width) {
            column -= width;
            rowDone(row, data + rowStart);
            rowStart += static_cast<std::size_t>(width);
            ++row;
            if (reader.Overran()) {
                return false;
            }
        }
        // Moves the window while there is still room for the rest of a row and the longest copy
        // past its end. The last 1048576 pixels are kept, enough for the farthest reference, and
        // the positions into data are lowered by the same shift.
        if (capacity < total && pos + static_cast<std::size_t>(width) + kLongestCopy > capacity) {
            const std::size_t shift = pos - std::min(pos, kFarthestReference);
            // The two ranges may overlap, which memcpy does not allow.
            std::memmove(data, data + shift, (pos - shift) * sizeof *data);
            pos -= shift;
            rowStart -= shift;
            dropped += shift;
        }
        return true;
    };
    while (row < height) {
        // The group can change only at a tile's left edge; column 0 of a new row is such an edge
        // too.
        if (grouped && (column & groupMask) == 0) {
            group = groupAt(column, row);
        }
        // WebP prefix codes are at most 15 bits long, so the 32 bits of one Fill cover two
        // symbols: green and red here, blue and alpha after the next.
        reader.Fill();
        const int code = group->green.ReadSymbol(reader);
        if (code < kLiteralCodes) {
            const auto red = static_cast<std::uint32_t>(group->red.ReadSymbol(reader));
            reader.Fill();
            const auto blue = static_cast<std::uint32_t>(group->blue.ReadSymbol(reader));
            const auto alpha = static_cast<std::uint32_t>(group->alpha.ReadSymbol(reader));
            const std::uint32_t argb = alpha << 24 | red << 16 | static_cast<std::uint32_t>(code) << 8 | blue;
            data[pos++] = argb;
            if (cache.Used()) {
                cache.Insert(argb);
            }
            ++column;
        } else if (code < kLiteralCodes + kLengthCodes) {
            const std::uint32_t length = PrefixedValue(reader, code - kLiteralCodes);
            // Reading the length may have used up the ready bits, so they are topped up before the
            // distance symbol.
            reader.Fill();
            const std::size_t distance =
                DistanceOf(PrefixedValue(reader, group->distance.ReadSymbol(reader)), width);
            // Before the picture's start (all pixels a reference may reach are kept), or past its end.
            if (distance > pos || dropped + pos + length > total || pos + length > capacity) {
                return false;
            }
            // Copies forward one pixel at a time because source and target may overlap: distance 1
            // and length 4 repeat the last pixel four times.
            for (std::size_t i = 0; i < length; ++i) {
                data[pos + i] = data[pos + i - distance];
            }
            if (cache.Used()) {
                // Copied pixels enter the cache too, in order; otherwise later cache codes would
                // give other colours than the stream means.
                for (std::size_t i = 0; i < length; ++i) {
                    cache.Insert(data[pos + i]);
                }
            }
            pos += length;
            column += static_cast<int>(length);
            if (column >= width) {
                if (!finishRows()) {
                    return false;
                }
            }
            // A copy can end in the middle of another tile, where the test at the loop's head does
            // not look. After the last row there is no tile to look up, hence the check on row.
            if (grouped && (column & groupMask) != 0 && row < height) {
                group = groupAt(column, row);
            }
            continue;
        } else if (code < cacheLimit) {
            const std::uint32_t argb = cache.At(code - kLiteralCodes - kLengthCodes);
            data[pos++] = argb;
            // A slot not filled yet gives 0, which hashes to slot 0 and is stored there.
            cache.Insert(argb);
            ++column;
        } else {
            return false;
        }
        // These branches add a single pixel, so the column meets width exactly and cannot jump
        // past it.
        if (column == width && !finishRows()) {
            return false;
        }
    }
    return !reader.Overran();
}

std::optional<std::vector<std::uint32_t>> DecodeTilePicture(WebpBitReader& reader, int width, int height) {
    // Checked before anything is allocated; the limit of 4194304 pixels takes 16 MiB.
    if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > kLargestTilePicture) {
        return std::nullopt;
    }
    const std::optional<EntropyCoding> coding = ReadEntropyCoding(reader, width, height, false);
    if (!coding) {
        return std::nullopt;
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // The buffer holds the whole picture, so the window does not move and the finished rows need
    // no handling.
    if (!DecodePixels(reader, *coding, width, height, pixels, [](int, const std::uint32_t*) {})) {
        return std::nullopt;
    }
    return pixels;
}

// Reads one transform of a picture whose stored rows are `width` wide so far.
std::optional<LosslessTransform> ReadTransform(WebpBitReader& reader, TransformKind kind, int width,
                                               int height) {
    // This kind has no data of its own in the stream.
    if (kind == TransformKind::SubtractGreen) {
        return LosslessTransform::SubtractGreen(width);
    }
    if (kind == TransformKind::ColorIndexing) {
        // Eight bits plus 1 give 1 to 256 colours, stored as a picture one row high.
        const int colours = static_cast<int>(reader.Read(8)) + 1;
        std::optional<std::vector<std::uint32_t>> palette = DecodeTilePicture(reader, colours, 1);
        if (!palette) {
            return std::nullopt;
        }
        return LosslessTransform::ColorIndexing(width, *palette);
    }
    const int bits = static_cast<int>(reader.Read(3)) + 2;
    std::optional<std::vector<std::uint32_t>> tiles =
        DecodeTilePicture(reader, SubSampled(width, bits), SubSampled(height, bits));
    if (!tiles) {
        return std::nullopt;
    }
    LosslessTransform transform = LosslessTransform::Tiled(kind, width, bits, std::move(*tiles));
    // The modes are checked once here, before a row is undone with them.
    if (!transform.ValidModes()) {
        return std::nullopt;
    }
    return transform;
}

// The transforms in the order they are read (each kind at most once); they are undone in the
// reverse order.
std::optional<std::vector<LosslessTransform>> ReadTransforms(WebpBitReader& reader, int width, int height) {
    std::vector<LosslessTransform> transforms;
    unsigned seen = 0;
    // A 1 bit announces each transform and a 0 ends the list. Two bits name four kinds and a
    // repeat is refused, so the loop takes in at most four.
    while (reader.Read(1)) {
        const auto kind = static_cast<TransformKind>(reader.Read(2));
        const unsigned bit = 1u << static_cast<unsigned>(kind);
        if (seen & bit) {
            return std::nullopt;
        }
        seen |= bit;
        // A transform can change the width of the stored rows, so the next one is sized by the
        // input width of the one read before it.
        const int storedWidth = transforms.empty() ? width : transforms.back().InputWidth();
        std::optional<LosslessTransform> transform = ReadTransform(reader, kind, storedWidth, height);
        if (!transform || reader.Overran()) {
            return std::nullopt;
        }
        transforms.push_back(std::move(*transform));
    }
    return transforms;
}

bool HeaderMatches(WebpBitReader& reader, int width, int height) {
    // The header is 40 bits: signature 8, width 14, height 14, alpha hint 1, version 3. The sizes
    // are stored less one, giving 1..16384, and the version must be 0.
    if (reader.Read(8) != kSignature) {
        return false;
    }
    const int storedWidth = static_cast<int>(reader.Read(14)) + 1;
    const int storedHeight = static_cast<int>(reader.Read(14)) + 1;
    reader.Read(1); // whether alpha is used: a hint only, the pixels carry their alpha
    return reader.Read(3) == 0 && storedWidth == width && storedHeight == height;
}

} // namespace

// Rows are handed over while decoding goes on, so a false result can come after some were taken.
// The source may then have been read part of the way.
bool DecodeWebpLossless(ByteSource& source, std::uint64_t length, int width, int height,
                        LosslessRowTaker& rows) {
    WebpBitReader reader(source, length);
    if (width <= 0 || height <= 0 || !HeaderMatches(reader, width, height)) {
        return false;
    }
    std::optional<std::vector<LosslessTransform>> transforms = ReadTransforms(reader, width, height);
    if (!transforms) {
        return false;
    }
    // The coded pixels have the width that the last transform read takes in, not necessarily the
    // picture's.
    const int storedWidth = transforms->empty() ? width : transforms->back().InputWidth();
    const std::optional<EntropyCoding> coding = ReadEntropyCoding(reader, storedWidth, height, true);
    if (!coding || reader.Overran()) {
        return false;
    }
    // Undone last read first. A row nobody wants still goes through the predictors, whose next
    // row needs it, but not through what follows them.
    std::reverse(transforms->begin(), transforms->end());
    // Counts the steps up to and including the last predictor in undo order, 0 without one. With a
    // predictor undone before the green step it is 1, and an unwanted row skips the green step.
    std::size_t throughPredictor = 0;
    for (std::size_t i = 0; i < transforms->size(); ++i) {
        if ((*transforms)[i].Kind() == TransformKind::Predictor) {
            throughPredictor = i + 1;
        }
    }
    const std::uint64_t total = static_cast<std::uint64_t>(storedWidth) * static_cast<std::uint64_t>(height);
    // A small picture is held whole; a larger one gets a window of 1310720 pixels, 5 MiB.
    std::vector<std::uint32_t> pixels(
        static_cast<std::size_t>(std::min<std::uint64_t>(total, kFarthestReference + kWorkingRoom)));
    return DecodePixels(reader, *coding, storedWidth, height, pixels,
                        [&](int y, const std::uint32_t* stored) {
                            const bool wanted = rows.Wants(y);
                            const std::size_t steps = wanted ? transforms->size() : throughPredictor;
                            const std::uint32_t* row = stored;
                            for (std::size_t i = 0; i < steps; ++i) {
                                // Each step takes the previous one's result. The stored row is
                                // passed as const, since later copies must find the pixels as
                                // coded, not as undone.
                                row = (*transforms)[i].Undo(y, row);
                            }
                            if (wanted) {
                                rows.Take(y, row);
                            }
                        });
}
