// The lossless WebP decoder gives the pixel words libwebp gives, for pictures encoded by libwebp's
// own encoder at every effort level (and so with every transform, with and without the colour
// cache, with palettes bundling 8, 4, 2 or 1 pixels in a word), and a stream libwebp refuses is
// never taken: not cut short anywhere, not with any bit of it changed.
#include "convert/WebpLosslessDecoder.h"

#include <gtest/gtest.h>
#include <webp/decode.h>
#include <webp/encode.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Pixels = std::vector<std::uint32_t>; // 0xAARRGGBB words, row after row

struct Picture {
    int width = 0;
    int height = 0;
    Pixels pixels;
};

class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed | 1) {}
    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }

private:
    std::uint32_t state_;
};

std::uint32_t Argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return (a & 0xff) << 24 | (r & 0xff) << 16 | (g & 0xff) << 8 | (b & 0xff);
}

Picture Made(int width, int height, const std::function<std::uint32_t(int, int)>& pixel) {
    Picture picture{width, height,
                    Pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)] = pixel(x, y);
        }
    }
    return picture;
}

// Smooth colour with grain over it, as a photo has; `alpha` varies the transparency across it.
Picture Photo(int width, int height, bool alpha) {
    Noise noise(static_cast<std::uint32_t>(width * 7919 + height));
    return Made(width, height, [&](int x, int y) {
        const std::uint32_t grain = noise.Next() % 24;
        const auto r = static_cast<std::uint32_t>(x * 255 / std::max(1, width - 1)) + grain;
        const auto g = static_cast<std::uint32_t>(y * 255 / std::max(1, height - 1));
        const auto b = static_cast<std::uint32_t>((x + y) * 3) - grain;
        const std::uint32_t a = alpha ? static_cast<std::uint32_t>((x * 5 + y) % 256) : 255;
        return Argb(a, std::min(255u, r), g, b);
    });
}

// Blocks of `colours` colours, which the encoder stores as palette indexes.
Picture FewColours(int width, int height, int colours) {
    Noise noise(static_cast<std::uint32_t>(colours * 31 + width));
    std::vector<std::uint32_t> palette;
    for (int i = 0; i < colours; ++i) {
        palette.push_back(noise.Next() | 0xff000000u);
    }
    return Made(width, height, [&](int x, int y) {
        return palette[static_cast<std::size_t>((x / 3 + y / 5 * 7 + (x * y) / 11) % colours)];
    });
}

// Noise repeated every `period` rows: the encoder refers back that far, most of a million pixels.
Picture RepeatedNoise(int width, int height, int period) {
    Picture tile =
        Made(width, period, [noise = Noise(99)](int, int) mutable { return noise.Next() | 0xff000000u; });
    return Made(width, height, [&](int x, int y) {
        return tile.pixels[static_cast<std::size_t>(y % period) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)];
    });
}

struct Encoding {
    int level = 6;      // libwebp's lossless effort, 0 to 9
    bool exact = false; // keep the colour under transparent pixels
    int nearLossless = 100;
    float quality = -1; // the level's own unless set: above 75 the encoder looks a million pixels back
};

std::vector<std::uint8_t> Encoded(const Picture& picture, Encoding encoding) {
    WebPConfig config;
    EXPECT_TRUE(WebPConfigInit(&config));
    EXPECT_TRUE(WebPConfigLosslessPreset(&config, encoding.level));
    config.exact = encoding.exact ? 1 : 0;
    config.near_lossless = encoding.nearLossless;
    if (encoding.quality >= 0) {
        config.quality = encoding.quality;
    }
    WebPPicture input;
    EXPECT_TRUE(WebPPictureInit(&input));
    input.use_argb = 1;
    input.width = picture.width;
    input.height = picture.height;
    WebPPictureImportBGRA(&input, reinterpret_cast<const std::uint8_t*>(picture.pixels.data()),
                          picture.width * 4);
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    input.writer = WebPMemoryWrite;
    input.custom_ptr = &writer;
    EXPECT_TRUE(WebPEncode(&config, &input)) << input.error_code;
    std::vector<std::uint8_t> file(writer.mem, writer.mem + writer.size);
    WebPMemoryWriterClear(&writer);
    WebPPictureFree(&input);
    return file;
}

// The bitstream of a simple lossless file: the "VP8L" chunk's contents after the RIFF header.
std::vector<std::uint8_t> BitstreamOf(const std::vector<std::uint8_t>& file) {
    constexpr std::size_t kStart = 20;
    EXPECT_GE(file.size(), kStart);
    EXPECT_EQ(0, std::memcmp(file.data() + 12, "VP8L", 4));
    return {file.begin() + kStart, file.end()};
}

// What libwebp makes of the bitstream, as Qt's reader asks it: nothing when it refuses it.
std::optional<Pixels> LibwebpDecode(const std::vector<std::uint8_t>& bitstream) {
    // libwebp takes a bare bitstream with its chunk header.
    std::vector<std::uint8_t> chunk = {'V', 'P', '8', 'L'};
    const auto size = static_cast<std::uint32_t>(bitstream.size());
    for (int shift = 0; shift < 32; shift += 8) {
        chunk.push_back(static_cast<std::uint8_t>(size >> shift));
    }
    chunk.insert(chunk.end(), bitstream.begin(), bitstream.end());
    int width = 0;
    int height = 0;
    std::uint8_t* decoded = WebPDecodeBGRA(chunk.data(), chunk.size(), &width, &height);
    if (decoded == nullptr) {
        return std::nullopt;
    }
    Pixels pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::memcpy(pixels.data(), decoded, pixels.size() * 4);
    WebPFree(decoded);
    return pixels;
}

class KeptRows : public LosslessRowTaker {
public:
    KeptRows(int width, int height, int every)
        : width_(width), every_(every),
          pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}
    bool Wants(int row) const override { return row % every_ == 0; }
    void Take(int row, const std::uint32_t* argb) override {
        EXPECT_EQ(row, next_) << "rows out of order";
        next_ = row + every_;
        std::memcpy(&pixels_[static_cast<std::size_t>(row) * static_cast<std::size_t>(width_)], argb,
                    static_cast<std::size_t>(width_) * 4);
    }
    const Pixels& Kept() const { return pixels_; }

private:
    int width_;
    int every_;
    Pixels pixels_;
    int next_ = 0;
};

// Our decode of the bitstream, every `every`-th row kept (the others left zero).
std::optional<Pixels> OurDecode(const std::vector<std::uint8_t>& bitstream, int width, int height,
                                int every = 1) {
    MemoryByteSource source(bitstream.data(), bitstream.size());
    KeptRows rows(width, height, every);
    if (!DecodeWebpLossless(source, bitstream.size(), width, height, rows)) {
        return std::nullopt;
    }
    return rows.Kept();
}

struct Case {
    std::string name;
    Picture picture;
    Encoding encoding;
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const int level : {0, 2, 4, 7}) {
        const std::string at = "-level" + std::to_string(level);
        cases.push_back({"photo" + at, Photo(301, 203, false), {level}});
        cases.push_back({"alpha photo" + at, Photo(173, 99, true), {level}});
        for (const int colours : {2, 3, 4, 11, 16, 17, 256}) {
            // 8, 4, 4, 2, 2, 1 and 1 pixels in a stored word; odd widths leave a part-filled word.
            cases.push_back(
                {std::to_string(colours) + " colours" + at, FewColours(203, 61, colours), {level}});
        }
    }
    // The slowest effort, which tries every layout, on fewer pictures.
    cases.push_back({"photo-level9", Photo(127, 95, true), {9}});
    cases.push_back({"5 colours-level9", FewColours(127, 95, 5), {9}});
    cases.push_back({"exact alpha", Photo(150, 80, true), {6, true}});
    cases.push_back({"near lossless", Photo(211, 97, false), {6, false, 60}});
    cases.push_back({"one column", Photo(1, 517, true), {6}});
    cases.push_back({"one row", Photo(1001, 1, false), {6}});
    cases.push_back({"one pixel", Photo(1, 1, true), {6}});
    cases.push_back({"prime width", Photo(1031, 29, false), {7}});
    cases.push_back({"9 colours in one column", FewColours(1, 300, 9), {6}});
    return cases;
}

TEST(WebpLosslessDecoder, GivesLibwebpsPixelsForEveryEncoding) {
    for (const Case& c : Cases()) {
        const std::vector<std::uint8_t> bitstream = BitstreamOf(Encoded(c.picture, c.encoding));
        const std::optional<Pixels> expected = LibwebpDecode(bitstream);
        ASSERT_TRUE(expected) << c.name;
        const std::optional<Pixels> ours = OurDecode(bitstream, c.picture.width, c.picture.height);
        ASSERT_TRUE(ours) << c.name << " was declined";
        EXPECT_TRUE(*ours == *expected) << c.name;
    }
}

// Three million pixels: the kept pixels are moved along twice, and references reach all but a row
// of the million pixels back over the moves; rows not wanted are still decoded in full.
TEST(WebpLosslessDecoder, ReferencesReachFarBackInAPictureLargerThanWhatIsKept) {
    const Picture picture = RepeatedNoise(1500, 2000, 698);
    const std::vector<std::uint8_t> bitstream = BitstreamOf(Encoded(picture, {0, false, 100, 100}));
    // The noise cannot be compressed but by its repeats.
    ASSERT_LT(bitstream.size(), picture.pixels.size() * 4 / 2);
    const std::optional<Pixels> ours = OurDecode(bitstream, picture.width, picture.height, 7);
    ASSERT_TRUE(ours);
    for (int y = 0; y < picture.height; y += 7) {
        const auto row = static_cast<std::ptrdiff_t>(y) * picture.width;
        ASSERT_TRUE(std::equal(picture.pixels.begin() + row, picture.pixels.begin() + row + picture.width,
                               ours->begin() + row))
            << "row " << y;
    }
}

TEST(WebpLosslessDecoder, RefusesAStreamOfAnotherSizeOrWithoutItsSignature) {
    const Picture picture = Photo(40, 30, false);
    std::vector<std::uint8_t> bitstream = BitstreamOf(Encoded(picture, {3}));
    ASSERT_TRUE(OurDecode(bitstream, 40, 30));
    EXPECT_FALSE(OurDecode(bitstream, 41, 30));
    EXPECT_FALSE(OurDecode(bitstream, 40, 29));
    bitstream[0] = 0x2e;
    EXPECT_FALSE(OurDecode(bitstream, 40, 30));
}

// Cut short, the stream is refused wherever it ends; with any one bit changed, it is refused or
// gives what libwebp gives, and it is refused whenever libwebp refuses it.
TEST(WebpLosslessDecoder, ADamagedStreamIsRefusedOrGivesLibwebpsPixels) {
    for (const Case& c :
         {Case{"photo", Photo(37, 23, true), {6}}, Case{"5 colours", FewColours(45, 21, 5), {9}}}) {
        const std::vector<std::uint8_t> bitstream = BitstreamOf(Encoded(c.picture, c.encoding));
        const int width = c.picture.width;
        const int height = c.picture.height;
        for (std::size_t cut = 0; cut + 1 < bitstream.size(); ++cut) {
            const std::vector<std::uint8_t> part(bitstream.begin(),
                                                 bitstream.begin() + static_cast<std::ptrdiff_t>(cut));
            EXPECT_FALSE(OurDecode(part, width, height)) << c.name << " cut at " << cut;
        }
        for (std::size_t bit = 0; bit < bitstream.size() * 8; ++bit) {
            std::vector<std::uint8_t> changed = bitstream;
            changed[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
            const std::optional<Pixels> ours = OurDecode(changed, width, height);
            const std::optional<Pixels> expected = LibwebpDecode(changed);
            if (ours) {
                ASSERT_TRUE(expected) << c.name << ": bit " << bit << " libwebp refuses";
                EXPECT_TRUE(*ours == *expected) << c.name << ": bit " << bit;
            }
        }
    }
}

} // namespace
