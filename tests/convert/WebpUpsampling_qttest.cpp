// The rows made from a lossy WebP's planes are libwebp's own RGB and BGRA output, byte for byte,
// for every shape of picture: odd and even sides, one pixel, one row, one column, with and
// without alpha.
#include "convert/WebpUpsampling.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <webp/decode.h>
#include <webp/encode.h>

namespace {

// The test encodes a synthetic picture once, then has libwebp decode the same file three times:
// into raw Y, U, V and alpha planes, into RGB and into BGRA. The planes are handed to the row
// functions under test, and each row they give is compared with libwebp's finished row. Since all
// three decodes start from one file, whatever the lossy encoder changed is the same on both sides,
// and a difference points to the upsampling or colour conversion.
struct Shape {
    int width;
    int height;
};

// A picture with colour detail at every scale, so that each chroma sample differs from its
// neighbours; the alpha varies too.
std::vector<std::uint8_t> Rgba(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    // The fixed start value makes the picture depend on its size alone, so a failing row can be
    // reproduced. The unsigned multiplication wraps at 32 bits by definition, which the generator
    // relies on.
    std::uint32_t grain = 12345;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        grain = grain * 1664525u + 1013904223u;
        const int x = static_cast<int>(i / 4) % width;
        const int y = static_cast<int>(i / 4) / width;
        // The sums wrap at 256 when narrowed, giving hard edges among the gradients: at x = 40 the
        // red ramp is 280, so it restarts near 24. The grain is taken from different bit ranges
        // for each channel, so the channels do not move together.
        pixels[i] = static_cast<std::uint8_t>(x * 7 + (grain >> 27));
        pixels[i + 1] = static_cast<std::uint8_t>(y * 5 + ((grain >> 19) & 63));
        pixels[i + 2] = static_cast<std::uint8_t>((x ^ y) * 3 + ((grain >> 9) & 31));
        pixels[i + 3] = static_cast<std::uint8_t>(x + y);
    }
    return pixels;
}

std::vector<std::uint8_t> Encoded(int width, int height, bool alpha) {
    const std::vector<std::uint8_t> rgba = Rgba(width, height);
    std::uint8_t* out = nullptr;
    std::size_t size = 0;
    // A failed encode returns size 0, so the result is an empty vector, which the caller checks
    // for.
    if (alpha) {
        size = WebPEncodeRGBA(rgba.data(), width, height, width * 4, 75, &out);
    } else {
        // The fourth byte is dropped before encoding, so the file holds no alpha while its source
        // colours match the other case.
        std::vector<std::uint8_t> rgb;
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
        }
        size = WebPEncodeRGB(rgb.data(), width, height, width * 3, 75, &out);
    }
    std::vector<std::uint8_t> file(out, out + size);
    // libwebp allocated this buffer, so it goes back through libwebp's own free, after the copy.
    WebPFree(out);
    return file;
}

// The file decoded by libwebp into `mode`, `bytes` a pixel.
std::vector<std::uint8_t> Decoded(const std::vector<std::uint8_t>& file, WEBP_CSP_MODE mode, int width,
                                  int height, int bytes) {
    WebPDecoderConfig config;
    WebPInitDecoderConfig(&config);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * bytes);
    config.output.colorspace = mode;
    // libwebp writes straight into the vector, so there is no output buffer to release. `bytes`
    // must agree with `mode`, 3 for RGB and 4 for BGRA, as both the stride and the size come from
    // it.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = pixels.data();
    config.output.u.RGBA.stride = width * bytes;
    config.output.u.RGBA.size = pixels.size();
    // A fatal assertion cannot be used in a function that returns a value; after a failure the
    // test goes on with whatever the buffer holds.
    EXPECT_EQ(WebPDecode(file.data(), file.size(), &config), VP8_STATUS_OK);
    return pixels;
}

TEST(WebpUpsampling, RowsAreLibwebpsRgbAndBgraOutputForEveryShape) {
    const Shape shapes[] = {{1, 1}, {2, 2},   {1, 7},   {9, 1},   {2, 3},
                            {3, 2}, {17, 16}, {16, 17}, {64, 64}, {301, 203}};
    for (const bool alpha : {false, true}) {
        for (const Shape shape : shapes) {
            const std::string name =
                std::to_string(shape.width) + "x" + std::to_string(shape.height) + (alpha ? " alpha" : "");
            const std::vector<std::uint8_t> file = Encoded(shape.width, shape.height, alpha);
            ASSERT_FALSE(file.empty()) << name;
            // Chroma sides are halved rounding up, so an odd last column or row keeps its own
            // sample: 301x203 has 151x102 chroma samples, and 1x1 has one.
            const std::size_t chromaWidth = (static_cast<std::size_t>(shape.width) + 1) / 2;
            const std::size_t chromaHeight = (static_cast<std::size_t>(shape.height) + 1) / 2;
            const std::size_t lumaSize = static_cast<std::size_t>(shape.width) * shape.height;
            std::vector<std::uint8_t> y(lumaSize), u(chromaWidth * chromaHeight), v(u.size()), a(lumaSize);
            WebPDecoderConfig config;
            WebPInitDecoderConfig(&config);
            config.output.colorspace = MODE_YUVA;
            config.output.is_external_memory = 1;
            config.output.u.YUVA = {y.data(),
                                    u.data(),
                                    v.data(),
                                    a.data(),
                                    shape.width,
                                    static_cast<int>(chromaWidth),
                                    static_cast<int>(chromaWidth),
                                    shape.width,
                                    y.size(),
                                    u.size(),
                                    v.size(),
                                    a.size()};
            ASSERT_EQ(WebPDecode(file.data(), file.size(), &config), VP8_STATUS_OK) << name;
            // For an opaque file the alpha pointer is null, and the BGRA rows must then still
            // carry the 255 that libwebp writes.
            const YuvPlanes planes{y.data(),
                                   u.data(),
                                   v.data(),
                                   alpha ? a.data() : nullptr,
                                   static_cast<std::size_t>(shape.width),
                                   chromaWidth,
                                   static_cast<std::size_t>(shape.width),
                                   shape.width,
                                   shape.height};
            const std::vector<std::uint8_t> rgb = Decoded(file, MODE_RGB, shape.width, shape.height, 3);
            const std::vector<std::uint8_t> bgra = Decoded(file, MODE_BGRA, shape.width, shape.height, 4);
            // One buffer, sized for four bytes a pixel, serves both formats, so the RGB row has to
            // be compared before the BGRA call overwrites it.
            std::vector<std::uint8_t> row(static_cast<std::size_t>(shape.width) * 4);
            for (int r = 0; r < shape.height; ++r) {
                // This counts pixels, not bytes: row 2 of a 17 wide picture starts at pixel 34,
                // byte 102 of the RGB output and byte 136 of the BGRA.
                const std::size_t at = static_cast<std::size_t>(r) * shape.width;
                UpsampleRgbRow(planes, r, row.data());
                EXPECT_TRUE(std::equal(row.begin(), row.begin() + shape.width * 3, rgb.begin() + at * 3))
                    << name << " RGB row " << r;
                UpsampleBgraRow(planes, r, row.data());
                EXPECT_TRUE(std::equal(row.begin(), row.end(), bgra.begin() + at * 4))
                    << name << " BGRA row " << r;
            }
        }
    }
}

} // namespace
