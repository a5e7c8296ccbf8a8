#pragma once
// PNG files of every colour type, bit depth and interlacing, with and without a transparency or
// gamma chunk, written with libpng itself (Qt's writer makes only a few kinds), their samples
// varied everywhere so that a pixel read from a wrong place or converted the wrong way shows.

#include <QString>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <png.h>

namespace fixtures {

struct PngKind {
    int colourType = PNG_COLOR_TYPE_RGB;
    int depth = 8;
    bool interlaced = false;
    bool transparency = false; // a tRNS chunk: one transparent grey or colour, or palette alphas
    double gamma = 0.0;        // a gAMA chunk when not 0
    int paletteSize = 0;       // for a palette: 0 means every index the depth allows
};

inline std::string PngKindName(const PngKind& kind) {
    std::string name = "type" + std::to_string(kind.colourType) + "-" + std::to_string(kind.depth) + "bit";
    name += kind.interlaced ? "-interlaced" : "";
    name += kind.transparency ? "-trns" : "";
    name += kind.gamma != 0.0 ? "-gamma" + std::to_string(static_cast<int>(kind.gamma * 100000)) : "";
    name += kind.paletteSize ? "-palette" + std::to_string(kind.paletteSize) : "";
    return name;
}

inline int PngChannels(int colourType) {
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return 4;
    default:
        return 1;
    }
}

// Sample c of pixel (x, y), within the depth: gradients and a checker, different per channel.
inline unsigned PngSample(int x, int y, int c, int depth, int seed) {
    const unsigned max = (1u << depth) - 1;
    const unsigned wave =
        static_cast<unsigned>((x * (37 + c * 11) + y * (13 + c * 5) + seed * 7 + (x ^ y) * 3));
    return depth >= 8 ? (wave * (depth == 16 ? 257u : 1u) + static_cast<unsigned>(x * y)) & max
                      : wave % (max + 1);
}

inline bool WritePng(const QString& path, int width, int height, const PngKind& kind, int seed = 0) {
    std::FILE* file = std::fopen(path.toLocal8Bit().constData(), "wb");
    if (!file) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), kind.depth,
                 kind.colourType, kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    std::vector<png_byte> alphas;
    if (kind.colourType == PNG_COLOR_TYPE_PALETTE) {
        const int entries = kind.paletteSize ? kind.paletteSize : 1 << kind.depth;
        for (int i = 0; i < entries; ++i) {
            palette.push_back({static_cast<png_byte>(i * 53 + seed), static_cast<png_byte>(255 - i * 31),
                               static_cast<png_byte>(i * i + 17)});
            alphas.push_back(static_cast<png_byte>(i * 97 % 256));
        }
        png_set_PLTE(png, info, palette.data(), entries);
        png_set_check_for_invalid_index(png, 0); // a short palette's picture may use indices past it
        if (kind.transparency) {
            png_set_tRNS(png, info, alphas.data(), std::max(1, entries / 2), nullptr);
        }
    } else if (kind.transparency) {
        png_color_16 transparent{};
        transparent.gray = static_cast<png_uint_16>(PngSample(3, 1, 0, kind.depth, seed));
        transparent.red = static_cast<png_uint_16>(PngSample(3, 1, 0, kind.depth, seed));
        transparent.green = static_cast<png_uint_16>(PngSample(3, 1, 1, kind.depth, seed));
        transparent.blue = static_cast<png_uint_16>(PngSample(3, 1, 2, kind.depth, seed));
        png_set_tRNS(png, info, nullptr, 0, &transparent);
    }
    if (kind.gamma != 0.0) {
        png_set_gAMA(png, info, kind.gamma);
    }
    png_write_info(png, info);
    const int channels = PngChannels(kind.colourType);
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * channels * kind.depth + 7) / 8;
    std::vector<png_byte> rows(rowBytes * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        png_byte* row = rows.data() + rowBytes * static_cast<std::size_t>(y);
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                const unsigned sample = PngSample(x, y, c, kind.depth, seed);
                const std::size_t bit = (static_cast<std::size_t>(x) * channels + c) * kind.depth;
                if (kind.depth == 16) {
                    row[bit / 8] = static_cast<png_byte>(sample >> 8);
                    row[bit / 8 + 1] = static_cast<png_byte>(sample & 0xFF);
                } else if (kind.depth == 8) {
                    row[bit / 8] = static_cast<png_byte>(sample);
                } else {
                    row[bit / 8] |= static_cast<png_byte>(sample << (8 - kind.depth - bit % 8));
                }
            }
        }
    }
    std::vector<png_bytep> pointers;
    for (int y = 0; y < height; ++y) {
        pointers.push_back(rows.data() + rowBytes * static_cast<std::size_t>(y));
    }
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

} // namespace fixtures
