/*
 * Builds TIFF files for tests in two ways. One makes a repeatable picture in memory from a seed
 * and has libtiff write it in the layout a TiffKind describes, by tiles or by scanlines. The other
 * assembles little-endian files byte by byte, with each offset worked out before anything is
 * appended, so the order of the appends has to match those sums. The byte-built files are returned
 * in memory, and the caller stores them.
 */
#pragma once
// TIFF files of every layout the row reader must read as Qt does, and of some it must leave to the
// full decode, written with libtiff itself: strips or tiles, each compression, 8 and 16 bits, RGB,
// palette, grey, CMYK and alpha.

#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <tiffio.h>
#include <vector>

namespace fixtures {

// The order matters: TiffKindName uses the value as an index into its list of names.
enum class TiffColours { Rgb8, Rgb16, Palette8, Grey8, WhiteIsZero8, Rgba8, Cmyk8 };

struct TiffKind {
    TiffColours colours = TiffColours::Rgb8;
    std::uint16_t compression = COMPRESSION_NONE;
    bool tiled = false;
    // Ignored when tiled is set.
    std::uint32_t rowsPerStrip = 7; // strips
    // Only the tag changes with this; the samples are stored in the same order whatever it says.
    std::uint16_t orientation = ORIENTATION_TOPLEFT;
};

// The strip height is not part of the name, so two kinds that differ only in it share one, which
// matters when the name becomes a file name.
inline std::string TiffKindName(const TiffKind& kind) {
    static const char* const colours[] = {"rgb8", "rgb16", "palette8", "grey8", "white8", "rgba8", "cmyk8"};
    const std::string compression = kind.compression == COMPRESSION_LZW             ? "lzw"
                                    : kind.compression == COMPRESSION_ADOBE_DEFLATE ? "deflate"
                                                                                    : "none";
    return std::string(colours[static_cast<int>(kind.colours)]) + "-" + compression +
           (kind.tiled ? "-tiles" : "-strips") + (kind.orientation != ORIENTATION_TOPLEFT ? "-turned" : "");
}

inline int SamplesOf(TiffColours colours) {
    switch (colours) {
    case TiffColours::Rgb8:
    case TiffColours::Rgb16:
        return 3;
    case TiffColours::Rgba8:
    case TiffColours::Cmyk8:
        return 4;
    // Palette indices and both greys take one sample a pixel.
    default:
        return 1;
    }
}

// A photo-like picture with grain, so that every pixel differs from its neighbours; false when
// libtiff could not write it.
inline bool WriteTiff(const QString& path, int width, int height, const TiffKind& kind,
                      std::uint32_t seed = 1) {
    TIFF* tiff = TIFFOpen(path.toLocal8Bit().constData(), "w");
    if (!tiff) {
        return false;
    }
    const int samples = SamplesOf(kind.colours);
    const int bits = kind.colours == TiffColours::Rgb16 ? 16 : 8;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(height));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, static_cast<std::uint16_t>(samples));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, static_cast<std::uint16_t>(bits));
    // Samples of a pixel lie side by side, which is how the picture buffer below is filled.
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, kind.compression);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, kind.orientation);
    const std::uint16_t photometric = kind.colours == TiffColours::Palette8       ? PHOTOMETRIC_PALETTE
                                      : kind.colours == TiffColours::Grey8        ? PHOTOMETRIC_MINISBLACK
                                      : kind.colours == TiffColours::WhiteIsZero8 ? PHOTOMETRIC_MINISWHITE
                                      : kind.colours == TiffColours::Cmyk8        ? PHOTOMETRIC_SEPARATED
                                                                                  : PHOTOMETRIC_RGB;
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, photometric);
    // RGB accounts for three samples, so the fourth has to be declared; this value marks it as
    // alpha that the colours are not multiplied by.
    if (kind.colours == TiffColours::Rgba8) {
        const std::uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    if (kind.colours == TiffColours::Palette8) {
        // Sixteen-bit entries that are not multiples of 257, so the scaling to 8 bits shows.
        std::vector<std::uint16_t> red(256), green(256), blue(256);
        // All three ramps stay within 16 bits: red ends at 255 * 251 + 3 = 64008, green starts at
        // 65280, and blue peaks at 255 * 257 = 65535.
        for (int i = 0; i < 256; ++i) {
            red[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i * 251 + 3);
            green[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>((255 - i) * 256 + i);
            blue[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>((i * 97 % 256) * 257);
        }
        TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
    }
    // TIFF requires tile sides to be multiples of 16.
    const int tile = 16;
    if (kind.tiled) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, static_cast<std::uint32_t>(tile));
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, static_cast<std::uint32_t>(tile));
    } else {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, kind.rowsPerStrip);
    }
    const int bytes = bits / 8;
    // The picture's sample values, row by row.
    std::vector<std::uint8_t> picture(static_cast<std::size_t>(width) * height * samples * bytes);
    // The state of a xorshift generator, which must not be zero or it would stay zero. It runs on
    // from sample to sample, so the same seed, size and sample count repeat the same picture.
    std::uint32_t grain = 2463534242u + seed;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int s = 0; s < samples; ++s) {
                grain ^= grain << 13;
                grain ^= grain >> 17;
                grain ^= grain << 5;
                // A gradient across and down with a different slope for each sample. It can pass
                // the 8-bit range: the first sample in the last pixel of a 301 x 203 picture gets
                // (39 + 89) * 2 = 256, hence the clamp below.
                const int base =
                    (x * (40 + 30 * s) / std::max(1, width) + y * (90 - 20 * s) / std::max(1, height)) * 2;
                const std::uint32_t value16 = static_cast<std::uint32_t>(
                    std::clamp(base * 256 + static_cast<int>(grain % 9000), 0, 65535));
                // The cast comes first so that the whole product is computed in std::size_t rather
                // than int.
                const std::size_t at = ((static_cast<std::size_t>(y) * width + x) * samples + s) * bytes;
                if (bytes == 2) {
                    // Copied in the machine's own byte order, which is what libtiff expects of
                    // 16-bit samples handed to it.
                    const std::uint16_t v = static_cast<std::uint16_t>(value16);
                    std::memcpy(&picture[at], &v, 2);
                } else {
                    // The high byte keeps the gradient, and grain of up to 8999 still moves it by
                    // as much as 35 steps.
                    picture[at] = static_cast<std::uint8_t>(value16 >> 8);
                }
            }
        }
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * samples * bytes;
    bool ok = true;
    if (kind.tiled) {
        std::vector<std::uint8_t> buffer(static_cast<std::size_t>(TIFFTileSize(tiff)));
        for (int ty = 0; ty < height; ty += tile) {
            for (int tx = 0; tx < width; tx += tile) {
                // Clears what the previous tile left, so the part of an edge tile outside the
                // picture holds zeros.
                std::fill(buffer.begin(), buffer.end(), 0);
                for (int y = ty; y < std::min(height, ty + tile); ++y) {
                    // Tiles at the right edge are only partly filled: at width 301 the last one
                    // starts at 288 and takes 13 pixels. The copy still advances a full tile width
                    // per row in the buffer, but a picture row in the source.
                    const int across = std::min(width, tx + tile) - tx;
                    std::memcpy(&buffer[static_cast<std::size_t>(y - ty) * tile * samples * bytes],
                                &picture[static_cast<std::size_t>(y) * rowBytes +
                                         static_cast<std::size_t>(tx) * samples * bytes],
                                static_cast<std::size_t>(across) * samples * bytes);
                }
                // After one failure the short circuit skips the remaining writes.
                ok = ok && TIFFWriteTile(tiff, buffer.data(), static_cast<std::uint32_t>(tx),
                                         static_cast<std::uint32_t>(ty), 0, 0) >= 0;
            }
        }
    } else {
        // Rows go in from top to bottom because libtiff cannot write compressed scanlines in
        // random order.
        for (int y = 0; y < height && ok; ++y) {
            ok = TIFFWriteScanline(tiff, &picture[static_cast<std::size_t>(y) * rowBytes],
                                   static_cast<std::uint32_t>(y), 0) == 1;
        }
    }
    // Closing writes out what is still buffered and the directory, and frees the handle, so it
    // happens after a failed write too.
    TIFFClose(tiff);
    return ok;
}

// A few hundred bytes that claim a width x height 8-bit RGB picture in one LZW strip of ten bytes.
inline QByteArray TinyTiffClaiming(std::uint32_t width, std::uint32_t height) {
    // The length is passed because the header contains zero bytes, which would otherwise end the
    // string early.
    QByteArray out("II*\0\x08\0\0\0", 8);
    auto u16 = [&out](std::uint32_t v) {
        out.append(static_cast<char>(v & 0xFF)).append(static_cast<char>((v >> 8) & 0xFF));
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    // Beyond the directory, which ends at 8 + 2 + 9 * 12 + 4 = 122.
    const std::uint32_t stripAt = 200;
    // Tag, type and value, in the rising tag order TIFF asks for. Rows per strip equals the
    // height, so a single strip covers the whole claimed picture.
    const std::uint32_t entries[][3] = {{256, 4, width}, {257, 4, height}, {258, 3, 8},
                                        {259, 3, 5},     {262, 3, 2},      {273, 4, stripAt},
                                        {277, 3, 3},     {278, 4, height}, {279, 4, 10}};
    u16(std::size(entries));
    for (const auto& [tag, type, value] : entries) {
        u16(tag);
        u16(type);
        u32(1);
        // A 16-bit value may be written as 32 bits here, since little-endian order puts it in the
        // first two bytes of the field.
        u32(value);
    }
    u32(0);
    out = out.leftJustified(stripAt, '\0');
    return out.append('\x80').append(QByteArray(9, '\0'));
}

// An uncompressed 8-bit RGB TIFF with its directory before its pixels, one strip per `rowsPerStrip`
// rows: cut short, it still opens, with strips missing.
inline QByteArray HeaderFirstTiff(int width, int height, int rowsPerStrip) {
    // Rounds up, so 10 rows at 4 to a strip make 3 strips; rowsPerStrip must be positive.
    const int strips = (height + rowsPerStrip - 1) / rowsPerStrip;
    QByteArray out("II*\0", 4);
    auto u16 = [&out](int v) {
        out.append(static_cast<char>(v & 0xFF)).append(static_cast<char>((v >> 8) & 0xFF));
    };
    auto u32 = [&](std::uint32_t v) {
        u16(static_cast<int>(v & 0xFFFF));
        u16(static_cast<int>(v >> 16));
    };
    u32(8);
    const int entries = 9;
    // Header, entry count, entries and the closing link: 122 bytes. The three bit depths follow,
    // then the strip offsets, the strip byte counts and the pixels; with 1000 strips those start
    // at 128, 4128 and 8128.
    const std::uint32_t arrays = 8 + 2 + entries * 12 + 4;
    const std::uint32_t bitsAt = arrays;
    const std::uint32_t offsetsAt = bitsAt + 6;
    const std::uint32_t countsAt = offsetsAt + 4 * strips;
    const std::uint32_t pixelsAt = countsAt + 4 * strips;
    u16(entries);
    auto entry = [&](int tag, int type, std::uint32_t count, std::uint32_t value) {
        u16(tag);
        u16(type);
        u32(count);
        u32(value);
    };
    entry(256, 4, 1, static_cast<std::uint32_t>(width));
    entry(257, 4, 1, static_cast<std::uint32_t>(height));
    // Three 16-bit values do not fit the entry's four bytes, so it holds their offset instead.
    entry(258, 3, 3, bitsAt);
    entry(259, 3, 1, 1);
    entry(262, 3, 1, 2);
    // A lone offset fits in the entry itself and must stand there; with more strips the entry
    // points to the array.
    entry(273, 4, static_cast<std::uint32_t>(strips), strips == 1 ? pixelsAt : offsetsAt);
    entry(277, 3, 1, 3);
    entry(278, 4, 1, static_cast<std::uint32_t>(rowsPerStrip));
    const std::uint32_t stripBytes = static_cast<std::uint32_t>(width * 3 * rowsPerStrip);
    entry(279, 4, static_cast<std::uint32_t>(strips), strips == 1 ? stripBytes : countsAt);
    u32(0);
    u16(8);
    u16(8);
    u16(8);
    for (int s = 0; s < strips; ++s) {
        // Strips follow each other without gaps and only the last can be short, so each start is a
        // multiple of the full strip size.
        u32(pixelsAt + static_cast<std::uint32_t>(s) * stripBytes);
    }
    for (int s = 0; s < strips; ++s) {
        // The last strip holds what is left: 10 rows at 4 to a strip give 4, 4 and 2.
        const int rows = std::min(rowsPerStrip, height - s * rowsPerStrip);
        u32(static_cast<std::uint32_t>(width * 3 * rows));
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The casts keep the low eight bits, so the ramps wrap: x = 60 in row 0 gives 300,
            // stored as 44.
            out.append(static_cast<char>(x * 5 + y))
                .append(static_cast<char>(y * 7))
                .append(static_cast<char>(x ^ y));
        }
    }
    return out;
}

} // namespace fixtures
