#include "convert/QtGuiPngRowReader.h"

#include "convert/Adam7.h"
#include "convert/PictureFormats.h"
#include "convert/QtGuiPictureDecoder.h"
#include "convert/Sampling.h"

#include <QImage>
#include <QList>
#include <csetjmp>
#include <memory>
#include <stdexcept>
#include <vector>

#include <png.h>

namespace {

// The picture format Qt's reader decodes the file to, its colour table, and the libpng transforms
// that make the rows of that format.
struct RowLayout {
    QImage::Format format = QImage::Format_Invalid;
    QList<QRgb> colours;
    bool indexed = false; // Indexed8 from a palette: indices past the table read as 0
};

// Grey of 1 bit: Mono, white at 0 and black at 1 once inverted; a transparent grey clears one.
RowLayout MonoGrey(png_structp png, png_infop info) {
    png_set_invert_mono(png);
    png_read_update_info(png, info);
    RowLayout layout{QImage::Format_Mono, {qRgb(255, 255, 255), qRgb(0, 0, 0)}};
    png_bytep alpha = nullptr;
    int count = 0;
    png_color_16p grey = nullptr;
    if (png_get_tRNS(png, info, &alpha, &count, &grey) && grey) {
        if (grey->gray == 0) {
            layout.colours[1] = qRgba(0, 0, 0, 0);
        } else if (grey->gray == 1) {
            layout.colours[0] = qRgba(255, 255, 255, 0);
        }
    }
    return layout;
}

// Grey of 2, 4 or 8 bits with a transparent grey: Indexed8 over an even grey ramp.
RowLayout IndexedGrey(png_structp png, png_infop info, int depth) {
    if (depth < 8) {
        png_set_packing(png);
    }
    const int count = depth < 8 ? 1 << depth : 256;
    png_read_update_info(png, info);
    RowLayout layout{QImage::Format_Indexed8, {}};
    for (int i = 0; i < count; ++i) {
        const int c = i * 255 / (count - 1);
        layout.colours.push_back(qRgba(c, c, c, 0xFF));
    }
    png_bytep alpha = nullptr;
    int transparent = 0;
    png_color_16p grey = nullptr;
    if (png_get_tRNS(png, info, &alpha, &transparent, &grey) && grey && grey->gray < count) {
        layout.colours[grey->gray] = 0;
    }
    return layout;
}

RowLayout GreyLayout(png_structp png, png_infop info, int depth) {
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    const bool oneChannel = png_get_channels(png, info) == 1;
    if (depth == 1 && oneChannel) {
        return MonoGrey(png, info);
    }
    if (depth == 16 && oneChannel && !transparency) {
        png_read_update_info(png, info);
        png_set_swap(png); // Qt's 16-bit words are in the machine's order
        return {QImage::Format_Grayscale16, {}};
    }
    if (depth == 16) {
        if (transparency) {
            png_set_expand(png);
        } else {
            png_set_filler(png, 0xFFFF, PNG_FILLER_AFTER);
        }
        png_set_gray_to_rgb(png);
        png_read_update_info(png, info);
        png_set_swap(png);
        return {transparency ? QImage::Format_RGBA64 : QImage::Format_RGBX64, {}};
    }
    if (depth == 8 && !transparency) {
        png_set_expand(png);
        png_read_update_info(png, info);
        return {QImage::Format_Grayscale8, {}};
    }
    return IndexedGrey(png, info, depth);
}

// A palette of up to 256 colours: Mono for 1 bit, Indexed8 otherwise, the first entries' alpha from
// the transparency chunk.
RowLayout PaletteLayout(png_structp png, png_infop info, int depth) {
    if (depth != 1) {
        png_set_packing(png);
    }
    png_read_update_info(png, info);
    png_colorp palette = nullptr;
    int paletteSize = 0;
    png_get_PLTE(png, info, &palette, &paletteSize);
    RowLayout layout;
    layout.format = depth == 1 ? QImage::Format_Mono : QImage::Format_Indexed8;
    layout.indexed = layout.format == QImage::Format_Indexed8;
    const int count = depth == 1 ? 2 : paletteSize;
    layout.colours = QList<QRgb>(count, 0);
    png_bytep alpha = nullptr;
    int alphaCount = 0;
    png_color_16p grey = nullptr;
    if (!png_get_tRNS(png, info, &alpha, &alphaCount, &grey) || !alpha) {
        alphaCount = 0;
    }
    for (int i = 0; i < paletteSize && i < count; ++i) {
        const int a = i < alphaCount ? alpha[i] : 0xFF;
        layout.colours[i] = qRgba(palette[i].red, palette[i].green, palette[i].blue, a);
    }
    return layout;
}

RowLayout DeepColourLayout(png_structp png, png_infop info, int colourType) {
    QImage::Format format = QImage::Format_RGBA64;
    if (!(colourType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_filler(png, 0xFFFF, PNG_FILLER_AFTER);
        format = QImage::Format_RGBX64;
    }
    if (!(colourType & PNG_COLOR_MASK_COLOR)) {
        png_set_gray_to_rgb(png);
    }
    png_read_update_info(png, info);
    png_set_swap(png);
    return {format, {}};
}

// Everything else as 8-bit BGRA in memory, which is Qt's 32-bit ARGB on a little-endian machine.
RowLayout ColourLayout(png_structp png, png_infop info, int colourType, int depth) {
    if (depth == 16) {
        png_set_strip_16(png);
    }
    png_set_expand(png);
    if (colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    QImage::Format format = QImage::Format_ARGB32;
    if (!(colourType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
        format = QImage::Format_RGB32;
    }
    png_set_bgr(png);
    png_read_update_info(png, info);
    return {format, {}};
}

// The layout and transforms Qt's PNG reader chooses for the header just read.
RowLayout SetUpAsQt(png_structp png, png_infop info) {
    png_uint_32 width = 0, height = 0;
    int depth = 0, colourType = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colourType, nullptr, nullptr, nullptr);
    png_colorp palette = nullptr;
    int paletteSize = 0;
    if (colourType == PNG_COLOR_TYPE_GRAY) {
        return GreyLayout(png, info, depth);
    }
    if (colourType == PNG_COLOR_TYPE_PALETTE && png_get_PLTE(png, info, &palette, &paletteSize) &&
        paletteSize <= 256) {
        RowLayout layout = PaletteLayout(png, info, depth);
        png_set_bgr(png); // as Qt's reader asks, though indices have no colour order
        return layout;
    }
    if (depth == 16 && !(colourType & PNG_COLOR_MASK_PALETTE)) {
        return DeepColourLayout(png, info, colourType);
    }
    return ColourLayout(png, info, colourType, depth);
}

// Everything one read needs, made before libpng can jump out of it.
struct Reading {
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_infop end = nullptr;
    RowLayout layout;
    QImage scratch; // a row as libpng makes it
    QImage passRow; // an interlaced pass's part of it, at its start
    QImage argb;    // the row converted
    std::optional<RequestedSinks> sinks;
    std::optional<std::string> refusal;
    int width = 0;
    int height = 0;
    int passes = 1;

    ~Reading() {
        if (png) {
            png_destroy_read_struct(&png, info ? &info : nullptr, end ? &end : nullptr);
        }
    }
};

// libpng's warnings change nothing in Qt's decode either.
void IgnoreWarning(png_structp, png_const_charp) {}

QImage RowImage(const Reading& r, int width) {
    QImage row(width, 1, r.layout.format);
    if (!r.layout.colours.isEmpty()) {
        row.setColorTable(r.layout.colours);
    }
    return row;
}

// A decoded row (or an interlaced pass's part of one: the conversion goes pixel by pixel) as 32-bit
// ARGB, converted as the full decode converts the picture.
const std::uint8_t* ArgbOf(Reading& r, QImage& row) {
    if (r.layout.indexed) {
        uchar* p = row.bits();
        const qsizetype size = r.layout.colours.size();
        for (int x = 0; x < row.width(); ++x) {
            if (p[x] >= size) {
                p[x] = 0;
            }
        }
    }
    if (r.layout.format == QImage::Format_ARGB32 || r.layout.format == QImage::Format_RGB32) {
        return row.constBits();
    }
    r.argb = row.convertToFormat(QImage::Format_ARGB32);
    return r.argb.constBits();
}

bool ReadHeader(Reading& r, std::span<const SamplingRequest> requests, std::uint64_t fewestPixels) {
    r.width = static_cast<int>(png_get_image_width(r.png, r.info));
    r.height = static_cast<int>(png_get_image_height(r.png, r.info));
    if (const std::optional<std::string> tooLarge =
            SizeRefusal(png_get_image_width(r.png, r.info), png_get_image_height(r.png, r.info))) {
        r.refusal = tooLarge;
        return false;
    }
    if (!ShouldStretch(static_cast<float>(r.width), static_cast<float>(r.height), false) ||
        static_cast<std::uint64_t>(r.width) * static_cast<std::uint64_t>(r.height) < fewestPixels) {
        return false; // a small picture is held whole
    }
    r.passes = png_get_interlace_type(r.png, r.info) == PNG_INTERLACE_NONE ? 1 : 7;
    r.layout = SetUpAsQt(r.png, r.info);
    // Rows narrower than Qt's image rows (a 16-bit colour picture with a transparent colour, kept
    // as three channels in four) leave part of Qt's picture undefined: only the full decode is it.
    const std::uint64_t bits = QImage::toPixelFormat(r.layout.format).bitsPerPixel();
    if (png_get_rowbytes(r.png, r.info) != (static_cast<std::uint64_t>(r.width) * bits + 7) / 8) {
        return false;
    }
    if (const std::optional<std::string> tooLarge =
            DecoderMemoryRefusal(static_cast<std::uint64_t>(r.width), static_cast<std::uint64_t>(r.height),
                                 QtImageBytes(r.width, r.height, r.layout.format))) {
        r.refusal = tooLarge;
        return false;
    }
    try {
        r.sinks.emplace(r.width, r.height, requests);
    } catch (const std::invalid_argument&) {
        return false;
    }
    return r.passes == 1 || r.sinks->Rows().TakesPasses();
}

void ReadRows(Reading& r) {
    RowSinks& sinks = r.sinks->Rows();
    r.scratch = RowImage(r, r.width);
    for (int y = 0; y < r.height; ++y) {
        png_read_row(r.png, r.scratch.bits(), nullptr);
        if (sinks.Wants(y)) {
            sinks.TakeRow(y, {ArgbOf(r, r.scratch), RowFormat::Argb32, 0});
        }
    }
}

// Without libpng's interlace handling each row read is one pass's part of a picture row, the
// passes one after the other; libpng skips the passes with no pixels.
void ReadPasses(Reading& r) {
    RowSinks& sinks = r.sinks->Rows();
    r.scratch = RowImage(r, r.width);
    for (int pass = 0; pass <= kLastAdam7Pass; ++pass) {
        const int columns = Adam7PassColumns(r.width, pass);
        const int rows = Adam7PassRows(r.height, pass);
        if (columns == 0 || rows == 0) {
            continue;
        }
        const Adam7Pass& geometry = kAdam7Passes[static_cast<std::size_t>(pass)];
        // libpng writes a whole row's bytes whatever the pass; the pass's pixels come first.
        r.passRow = QImage(r.scratch.bits(), columns, 1, r.scratch.bytesPerLine(), r.layout.format);
        if (!r.layout.colours.isEmpty()) {
            r.passRow.setColorTable(r.layout.colours);
        }
        for (int i = 0; i < rows; ++i) {
            png_read_row(r.png, r.scratch.bits(), nullptr);
            const int y = geometry.firstRow + i * geometry.rowStep;
            if (sinks.Wants(y)) {
                const auto* argb = reinterpret_cast<const std::uint32_t*>(ArgbOf(r, r.passRow));
                sinks.TakePass(y, pass, {argb, geometry.firstColumn, geometry.columnStep, columns});
            }
        }
    }
}

// True when every box was sampled from a file libpng read to its end without an error.
bool ReadPicture(Reading& r, std::FILE* file, std::span<const SamplingRequest> requests,
                 std::uint64_t fewestPixels) {
    if (setjmp(png_jmpbuf(r.png))) {
        return false;
    }
    png_set_error_fn(r.png, nullptr, nullptr, IgnoreWarning);
#if defined(PNG_SET_OPTION_SUPPORTED) && defined(PNG_MAXIMUM_INFLATE_WINDOW)
    // As Qt's reader: a little more memory for files whose deflate window is marked too small.
    png_set_option(r.png, PNG_MAXIMUM_INFLATE_WINDOW, PNG_OPTION_ON);
#endif
    png_init_io(r.png, file);
    png_read_info(r.png, r.info);
    if (!ReadHeader(r, requests, fewestPixels)) {
        return false;
    }
    if (r.passes == 1) {
        ReadRows(r);
    } else {
        ReadPasses(r);
    }
    png_read_end(r.png, r.end);
    return r.sinks->Rows().Complete();
}

} // namespace

std::optional<StreamedPicture> StreamPngFile(std::FILE* file, std::span<const SamplingRequest> requests,
                                             std::uint64_t fewestPixels) {
    const auto reading = std::make_unique<Reading>();
    reading->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!reading->png) {
        return std::nullopt;
    }
    reading->info = png_create_info_struct(reading->png);
    reading->end = png_create_info_struct(reading->png);
    if (!reading->info || !reading->end) {
        return std::nullopt;
    }
    if (!ReadPicture(*reading, file, requests, fewestPixels)) {
        if (reading->refusal) {
            throw std::runtime_error(*reading->refusal);
        }
        return std::nullopt;
    }
    return StreamedPicture{reading->width, reading->height, reading->sinks->Boxes()};
}
