/*
 * Turns a JpegKind into a file on disk, one row at a time. WritePhotoJpeg passes PhotoRow as the
 * callback of WriteJpegRows, which sets up the compressor, asks for each row as RGB, converts it
 * to the file's input components and hands it to libjpeg. Pixels depend only on position, size and
 * seed, so the same arguments give the same picture again. LargePhoto takes the same path with
 * fixed settings.
 */
#pragma once
// JPEG files of every kind the reader meets, written with libjpeg-turbo itself (Qt's writer offers
// neither chroma layouts, progressive coding nor restart markers), and photo-like pictures with
// detail everywhere, so that a sample read from a wrong row or column shows.

#include <QImage>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace fixtures {

enum class JpegColours { Ycc444, Ycc422, Ycc420, Ycc440, Grey, Rgb, Cmyk, Ycc411 };

// Tests fill this by position, as in {JpegColours::Ycc420, false, 0, 90, false, 6} for orientation
// 6, so the order of the fields matters and a new one belongs at the end.
struct JpegKind {
    JpegColours colours = JpegColours::Ycc420;
    bool progressive = false;
    int restartRows = 0; // 0: no restart markers
    int quality = 90;
    bool arithmetic = false;
    int orientation = 0;           // an Exif block with this orientation; 0: none
    bool scanPerComponent = false; // sequential, but one scan for each component
};

// Every field shows in the name, so different kinds can share a directory without overwriting each
// other; the default kind gives "420-baseline-q90".
inline std::string JpegKindName(const JpegKind& kind) {
    // Indexed by the enumerator's value, so the order must match JpegColours.
    static const char* const names[] = {"444", "422", "420", "440", "grey", "rgb", "cmyk", "411"};
    std::string name = names[static_cast<int>(kind.colours)];
    name += kind.progressive ? "-progressive" : "-baseline";
    if (kind.restartRows) {
        name += "-restart" + std::to_string(kind.restartRows);
    }
    if (kind.arithmetic) {
        name += "-arithmetic";
    }
    if (kind.scanPerComponent) {
        name += "-scan-per-component";
    }
    if (kind.orientation) {
        name += "-orientation" + std::to_string(kind.orientation);
    }
    return name + "-q" + std::to_string(kind.quality);
}

// A little-endian Exif block holding only an Orientation tag.
inline std::vector<JOCTET> ExifWithOrientation(int orientation) {
    // Six bytes of "Exif" signature, then a TIFF header whose offset 8 counts from the first 'I',
    // one directory entry (tag 0x0112, a 16-bit value, count 1) and a zero link to end the list.
    const unsigned char block[] = {'E', 'x',  'i',  'f', 0,
                                   0,   'I',  'I',  42,  0,
                                   8,   0,    0,    0,   1,
                                   0,   0x12, 0x01, 3,   0,
                                   1,   0,    0,    0,   static_cast<unsigned char>(orientation),
                                   0,   0,    0,    0,   0,
                                   0,   0};
    return {std::begin(block), std::end(block)};
}

// Writes a width x height picture whose rows `row` fills as 8-bit RGB.
inline bool WriteJpegRows(const QString& path, int width, int height, const JpegKind& kind,
                          const std::function<void(int y, std::uint8_t* rgb)>& row) {
    std::FILE* file = std::fopen(path.toLocal8Bit().constData(), "wb");
    if (!file) {
        return false;
    }
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    // The error handler has to be in place before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    const bool grey = kind.colours == JpegColours::Grey;
    const bool cmyk = kind.colours == JpegColours::Cmyk;
    info.input_components = grey ? 1 : cmyk ? 4 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_RGB;
    // The defaults are chosen from in_color_space, so that must be set first; everything below
    // overrides them.
    jpeg_set_defaults(&info);
    if (kind.colours == JpegColours::Rgb) {
        // By default RGB input is stored as YCbCr. This call also resets the sampling factors, so
        // it has to come before they are set.
        jpeg_set_colorspace(&info, JCS_RGB);
    }
    jpeg_set_quality(&info, kind.quality, TRUE);
    // Only the first component gets factors above 1, which makes the others coarser relative to
    // it: 2 x 2 for 4:2:0 halves chroma both ways, 4 x 1 for 4:1:1 quarters it across, and 1 x 2
    // for 4:4:0 halves it down.
    const int h = kind.colours == JpegColours::Ycc411                                          ? 4
                  : kind.colours == JpegColours::Ycc422 || kind.colours == JpegColours::Ycc420 ? 2
                                                                                               : 1;
    const int v = kind.colours == JpegColours::Ycc440 || kind.colours == JpegColours::Ycc420 ? 2 : 1;
    for (int c = 0; c < info.num_components; ++c) {
        info.comp_info[c].h_samp_factor = c == 0 ? h : 1;
        info.comp_info[c].v_samp_factor = c == 0 ? v : 1;
    }
    if (kind.progressive) {
        jpeg_simple_progression(&info);
    }
    // Declared outside the branch because info.scan_info points into it until compression
    // finishes.
    std::vector<jpeg_scan_info> scans(static_cast<std::size_t>(info.num_components));
    if (kind.scanPerComponent) {
        for (int c = 0; c < info.num_components; ++c) {
            // One component with all its coefficients, 0 to 63, at full precision: a sequential
            // scan.
            scans[static_cast<std::size_t>(c)] = {1, {c, 0, 0, 0}, 0, 63, 0, 0};
        }
        info.scan_info = scans.data();
        info.num_scans = info.num_components;
    }
    // Counted in MCU rows, not pixel rows: in an interleaved 4:2:0 file an MCU is 16 pixels high,
    // so 3 puts a marker every 48 rows.
    info.restart_in_rows = kind.restartRows;
    info.arith_code = kind.arithmetic ? TRUE : FALSE;
    jpeg_start_compress(&info, TRUE);
    // libjpeg accepts extra markers only between jpeg_start_compress and the first scanline.
    if (kind.orientation) {
        const std::vector<JOCTET> exif = ExifWithOrientation(kind.orientation);
        jpeg_write_marker(&info, JPEG_APP0 + 1, exif.data(), static_cast<unsigned>(exif.size()));
    }
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * 3);
    std::vector<JSAMPLE> line(static_cast<std::size_t>(width) *
                              static_cast<std::size_t>(info.input_components));
    for (int y = 0; y < height; ++y) {
        row(y, rgb.data());
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = &rgb[static_cast<std::size_t>(x) * 3];
            JSAMPLE* out =
                &line[static_cast<std::size_t>(x) * static_cast<std::size_t>(info.input_components)];
            if (grey) {
                // The weights add up to 10, so white stays 255.
                out[0] = static_cast<JSAMPLE>((p[0] * 3 + p[1] * 5 + p[2] * 2) / 10);
            } else if (cmyk) {
                out[0] = p[0];
                out[1] = p[1];
                out[2] = p[2];
                // The fourth channel runs from 255 down to 0 and starts again every 256 columns,
                // so it varies along the row independently of the photo.
                out[3] = static_cast<JSAMPLE>(255 - x % 256);
            } else {
                out[0] = p[0];
                out[1] = p[1];
                out[2] = p[2];
            }
        }
        JSAMPROW pointer = line.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Closing flushes what is still buffered, so a failure to write that last part is reported
    // here.
    return std::fclose(file) == 0;
}

// A photo-like row: smooth light across the frame, hard-edged shapes, fine texture and grain.
inline void PhotoRow(int width, int height, unsigned seed, int y, std::uint8_t* rgb) {
    for (int x = 0; x < width; ++x) {
        // A hash of column, row and seed instead of a running generator, so a row comes out the
        // same whatever was drawn before it.
        std::uint32_t n =
            static_cast<std::uint32_t>(x) * 2654435761u ^ static_cast<std::uint32_t>(y) * 40503u ^ seed;
        n ^= n >> 13;
        n *= 0x5bd1e995u;
        n ^= n >> 15;
        const int grain = static_cast<int>(n & 7) - 4; // sensor noise at a low ISO
        // Cells of 7 x 11 pixels, lit along every fourth diagonal.
        const bool stripe = ((x / 7 + y / 11) & 3) == 0;
        // The + 1 keeps the divisors above zero for tiny pictures. At width 900 the divisor is
        // 101, so the pattern first flips at column 21.
        const bool block = ((x * 5 / (width / 9 + 1)) ^ (y * 3 / (height / 7 + 1))) & 1;
        const int light = 60 + 120 * x / width + 60 * y / height;
        const int r = light + grain + (stripe ? 50 : 0);
        const int g = (block ? 200 : 70) - 60 * y / height + grain / 2;
        const int b = 255 - light / 2 + ((x ^ y) & 16) * 3 + grain;
        // Sums can leave the byte range and would wrap without the clamp: red reaches 238 + 3 + 50
        // = 291, blue 255 - 30 + 48 + 3 = 276.
        rgb[3 * x] = static_cast<std::uint8_t>(r < 0 ? 0 : r > 255 ? 255 : r);
        rgb[3 * x + 1] = static_cast<std::uint8_t>(g < 0 ? 0 : g > 255 ? 255 : g);
        rgb[3 * x + 2] = static_cast<std::uint8_t>(b < 0 ? 0 : b > 255 ? 255 : b);
    }
}

inline bool WritePhotoJpeg(const QString& path, int width, int height, const JpegKind& kind,
                           unsigned seed = 1) {
    return WriteJpegRows(path, width, height, kind,
                         [&](int y, std::uint8_t* rgb) { PhotoRow(width, height, seed, y, rgb); });
}

// Photos as users open them, for the benchmark and the command line's check: a camera's 18-megapixel
// frame (5184 x 3456) progressive and baseline, and a 100-megapixel one (12288 x 8192), all 4:2:0.
struct LargePhoto {
    const char* name;
    int width;
    int height;
    bool progressive;
    int quality;

    bool Write(const QString& path) const {
        JpegKind kind;
        kind.progressive = progressive;
        kind.quality = quality;
        // The 4:2:0 layout comes from JpegKind's default, and the fixed seed makes each run write
        // the same pixels.
        return WritePhotoJpeg(path, width, height, kind, 7);
    }
};
inline constexpr LargePhoto kLargePhotos[] = {
    {"photo18-progressive.jpg", 5184, 3456, true, 97},
    {"photo18-baseline.jpg", 5184, 3456, false, 97},
    {"photo100-baseline.jpg", 12288, 8192, false, 95},
};

} // namespace fixtures
