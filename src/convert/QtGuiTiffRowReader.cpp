#include "convert/QtGuiTiffRowReader.h"

#include "convert/PictureCompleteness.h"
#include "convert/PictureFormats.h"
#include "convert/Sampling.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <cstdarg>
#include <memory>
#include <stdexcept>
#include <tiffio.h>
#include <vector>

namespace {

// No single buffer of the decoder's may be larger: a strip or a tile row of a real photo is far
// smaller, and a file whose header claims more is left to the full decode, which refuses it.
constexpr tmsize_t kLargestDecoderBuffer = tmsize_t{64} << 20;

// Any complaint of libtiff's, error or warning, ends the streaming; the full decode then reads the
// file and says what is wrong, if anything.
int NoteComplaint(TIFF*, void* complained, const char*, const char*, va_list) {
    *static_cast<bool*>(complained) = true;
    return 1; // handled: nothing is printed
}

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffFile = std::unique_ptr<TIFF, TiffCloser>;

struct OptionsFreer {
    void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

// How Qt's reader lays out the pixels of one layout, and so how a row is read here.
enum class Layout {
    RgbStrips, // 8-bit RGB in strips: the strips' own bytes, which libtiff's RGBA reading only packs
    Rgba,      // 8-bit RGB in tiles: libtiff's RGBA reading, a row of tiles at a time
    Indexed,   // 8-bit palette or grey, one sample: a colour table, as Qt's Indexed8 or Grayscale8
    Rgb16,     // 16-bit RGB: Qt's RGBX64
};

struct TiffFacts {
    std::uint16_t compression = COMPRESSION_NONE;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint16_t photometric = 0;
    bool photometricGiven = false; // Qt's reader takes no file that leaves it to the default
    std::uint16_t bits = 1;
    std::uint16_t samples = 1;
    std::uint16_t planar = PLANARCONFIG_CONTIG;
    std::uint16_t orientation = ORIENTATION_TOPLEFT;
    std::uint16_t extraSamples = 0;
    bool tiled = false;
};

TiffFacts FactsOf(TIFF* tiff) {
    TiffFacts f;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &f.width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &f.height);
    f.photometricGiven = TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &f.photometric) != 0;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &f.compression);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &f.bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &f.samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &f.planar);
    TIFFGetField(tiff, TIFFTAG_ORIENTATION, &f.orientation);
    std::uint16_t* kinds = nullptr;
    TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &f.extraSamples, &kinds);
    f.tiled = TIFFIsTiled(tiff) != 0;
    return f;
}

// The layouts whose pixels this reader makes exactly as Qt's reader does; nothing for the others.
std::optional<Layout> LayoutOf(const TiffFacts& f) {
    if (!f.photometricGiven || f.orientation != ORIENTATION_TOPLEFT || f.extraSamples != 0 ||
        f.planar != PLANARCONFIG_CONTIG) {
        return std::nullopt;
    }
    const bool grey = f.photometric == PHOTOMETRIC_MINISBLACK || f.photometric == PHOTOMETRIC_MINISWHITE;
    if (f.samples == 1 && f.bits == 8 && (grey || f.photometric == PHOTOMETRIC_PALETTE) && !f.tiled) {
        return Layout::Indexed;
    }
    if (f.samples == 3 && f.photometric == PHOTOMETRIC_RGB) {
        // Qt's reader refuses uncompressed 8-bit RGB tiles, so the intake must too.
        if (f.bits == 8 && !f.tiled) {
            return Layout::RgbStrips;
        }
        if (f.bits == 8 && f.compression != COMPRESSION_NONE) {
            return Layout::Rgba;
        }
        if (f.bits == 16 && !f.tiled) {
            return Layout::Rgb16;
        }
    }
    return std::nullopt;
}

// The colour table Qt gives an 8-bit palette or grey picture.
std::optional<QList<QRgb>> ColourTableOf(TIFF* tiff, const TiffFacts& f) {
    QList<QRgb> table(256);
    if (f.photometric != PHOTOMETRIC_PALETTE) {
        for (int i = 0; i < 256; ++i) {
            const int c = f.photometric == PHOTOMETRIC_MINISBLACK ? i : 255 - i;
            table[i] = qRgb(c, c, c);
        }
        return table;
    }
    std::uint16_t* red = nullptr;
    std::uint16_t* green = nullptr;
    std::uint16_t* blue = nullptr;
    if (!TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue) || !red || !green || !blue) {
        return std::nullopt;
    }
    for (int i = 0; i < 256; ++i) {
        // The high byte of each 16-bit entry, as Qt 6's reader takes it.
        table[i] = qRgb(red[i] >> 8, green[i] >> 8, blue[i] >> 8);
    }
    return table;
}

// Whether every strip or tile of the file lies inside it (whole, for an uncompressed one), so
// that those no sink wants can be left unread: a file cut short, or whose directory points past its
// end, is still noticed as a full decode notices it. A compressed strip nobody samples is not
// decoded, so damage inside one goes unnoticed; that is what makes a sampled file quick to read.
bool EveryStrileIsThere(TIFF* tiff, const TiffFacts& f, std::uint64_t fileSize) {
    const std::uint32_t striles = f.tiled ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
    std::uint32_t rowsPerStrip = 0;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    rowsPerStrip = std::clamp<std::uint32_t>(rowsPerStrip, 1, f.height);
    for (std::uint32_t s = 0; s < striles; ++s) {
        const std::uint64_t offset = TIFFGetStrileOffset(tiff, s);
        const std::uint64_t count = TIFFGetStrileByteCount(tiff, s);
        if (count == 0 || offset > fileSize || count > fileSize - offset) {
            return false;
        }
        if (f.compression == COMPRESSION_NONE && !f.tiled) {
            const std::uint32_t rows =
                std::min(rowsPerStrip, f.height - std::min(f.height, s * rowsPerStrip));
            if (count < static_cast<std::uint64_t>(TIFFVStripSize64(tiff, rows))) {
                return false;
            }
        }
    }
    return true;
}

// Pixel data libtiff cannot decode: Qt's reader, which reads the same strips with libtiff, stops
// there too, and QImageReader says so in these words. Thrown from the row readers, they become the
// file's refusal, so that a small file claiming a large picture is not handed on to be decoded whole.
struct UnreadablePixels {};

void RefuseUnreadable(bool unreadable) {
    if (unreadable) {
        throw UnreadablePixels{};
    }
}

// The last row the sinks want from `first` (a wanted row) up to, not including, `end`.
int LastWantedRowBefore(const RowSinks& sinks, int first, int end) {
    int last = first;
    for (int row = sinks.NextWantedRow(first + 1); row < end; row = sinks.NextWantedRow(row + 1)) {
        last = row;
    }
    return last;
}

bool ReadScanlines(TIFF* tiff, const TiffFacts& f, Layout layout, RowSinks& sinks, const bool& complained,
                   bool skipUnwanted);

// 8-bit RGB in strips: each strip decoded as stored and its wanted rows handed on as they are (for
// such a file libtiff's RGBA reading, which Qt's reader uses, only packs the three bytes). Strips no
// sink wants are skipped when `skipUnwanted`.
bool ReadRgbStrips(TIFF* tiff, const TiffFacts& f, RowSinks& sinks, const bool& complained,
                   bool skipUnwanted) {
    std::uint32_t rowsPerStrip = 0;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    rowsPerStrip = std::clamp<std::uint32_t>(rowsPerStrip, 1, f.height);
    const tmsize_t stripBytes = TIFFVStripSize(tiff, rowsPerStrip);
    const tmsize_t scanline = TIFFScanlineSize(tiff);
    if (stripBytes <= 0 || scanline != static_cast<tmsize_t>(f.width) * 3) {
        return false;
    }
    if (stripBytes > kLargestDecoderBuffer) {
        // Strips too large to hold are decoded a scanline at a time, as libtiff allows.
        return ReadScanlines(tiff, f, Layout::RgbStrips, sinks, complained, skipUnwanted);
    }
    const bool deflated = f.compression == COMPRESSION_ADOBE_DEFLATE || f.compression == COMPRESSION_DEFLATE;
    std::vector<std::uint8_t> strip(static_cast<std::size_t>(stripBytes));
    const std::uint32_t strips = TIFFNumberOfStrips(tiff);
    for (std::uint32_t s = 0; s < strips; ++s) {
        const std::uint32_t top = s * rowsPerStrip;
        if (top >= f.height) {
            break;
        }
        const std::uint32_t rows = std::min(rowsPerStrip, f.height - top);
        const int firstWanted = sinks.NextWantedRow(static_cast<int>(top));
        if (skipUnwanted && firstWanted >= static_cast<int>(top + rows)) {
            continue;
        }
        // Decoding stops after the strip's last wanted row, when unwanted ones may be skipped; but
        // a Deflate strip is decoded whole, which libtiff does in one faster call.
        const int lastWanted = skipUnwanted && !deflated
                                   ? LastWantedRowBefore(sinks, firstWanted, static_cast<int>(top + rows))
                                   : static_cast<int>(top + rows) - 1;
        const tmsize_t size = TIFFVStripSize(tiff, static_cast<std::uint32_t>(lastWanted + 1) - top);
        const tmsize_t got = TIFFReadEncodedStrip(tiff, s, strip.data(), size);
        RefuseUnreadable(got < 0);
        if (got != size || complained) {
            return false;
        }
        for (int row = firstWanted; row < static_cast<int>(top + rows); row = sinks.NextWantedRow(row + 1)) {
            sinks.TakeRow(row, {strip.data() + static_cast<std::size_t>(row - static_cast<int>(top)) *
                                                   static_cast<std::size_t>(scanline),
                                RowFormat::Rgb888, 0});
        }
    }
    return true;
}

// Hands the sinks every wanted row, reading the file a row of tiles at a time through libtiff's
// RGBA reading, which Qt's reader uses for 8-bit RGB; rows of tiles no sink wants are skipped when
// `skipUnwanted`.
bool ReadRgbaBands(TIFF* tiff, const TiffFacts& f, RowSinks& sinks, const bool& complained,
                   bool skipUnwanted) {
    char message[1024] = {};
    TIFFRGBAImage image{};
    if (!TIFFRGBAImageOK(tiff, message) || !TIFFRGBAImageBegin(&image, tiff, 1, message)) {
        return false;
    }
    const std::unique_ptr<TIFFRGBAImage, void (*)(TIFFRGBAImage*)> end(&image, TIFFRGBAImageEnd);
    image.req_orientation = ORIENTATION_TOPLEFT;
    std::uint32_t band = 0;
    if (f.tiled) {
        TIFFGetField(tiff, TIFFTAG_TILELENGTH, &band);
    } else {
        TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &band);
    }
    band = std::clamp<std::uint32_t>(band, 1, f.height);
    if (static_cast<std::uint64_t>(band) * f.width * 4 > static_cast<std::uint64_t>(kLargestDecoderBuffer)) {
        return false;
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(band) * f.width);
    for (std::uint32_t top = 0; top < f.height; top += band) {
        const std::uint32_t rows = std::min(band, f.height - top);
        if (skipUnwanted && sinks.NextWantedRow(static_cast<int>(top)) >= static_cast<int>(top + rows)) {
            continue;
        }
        image.row_offset = static_cast<int>(top);
        image.col_offset = 0;
        const bool got = TIFFRGBAImageGet(&image, pixels.data(), f.width, rows) != 0;
        RefuseUnreadable(!got);
        if (complained) {
            return false;
        }
        for (int row = sinks.NextWantedRow(static_cast<int>(top)); row < static_cast<int>(top + rows);
             row = sinks.NextWantedRow(row + 1)) {
            std::uint32_t* line =
                pixels.data() + static_cast<std::size_t>(row - static_cast<int>(top)) * f.width;
            // libtiff packs red lowest; Qt's words put blue lowest.
            for (std::uint32_t x = 0; x < f.width; ++x) {
                const std::uint32_t p = line[x];
                line[x] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
            }
            sinks.TakeRow(row, {reinterpret_cast<const std::uint8_t*>(line), RowFormat::Argb32, 0});
        }
    }
    return true;
}

// Hands the sinks every wanted row of a picture read scanline by scanline: 8-bit RGB as it is, the
// others made into the format Qt reads them in and converted as the full decode converts the picture.
// Strips no sink wants are skipped when `skipUnwanted`, and a strip's rows below its last wanted one
// are left undecoded; within a strip, scanlines are decoded in order.
bool ReadScanlines(TIFF* tiff, const TiffFacts& f, Layout layout, RowSinks& sinks, const bool& complained,
                   bool skipUnwanted) {
    const tmsize_t scanline = TIFFScanlineSize(tiff);
    if (scanline <= 0 || scanline > kLargestDecoderBuffer) {
        return false;
    }
    const int width = static_cast<int>(f.width);
    QImage row;
    if (layout == Layout::Indexed) {
        const std::optional<QList<QRgb>> table = ColourTableOf(tiff, f);
        if (!table) {
            return false;
        }
        row = QImage(width, 1, QImage::Format_Indexed8);
        row.setColorTable(*table);
    } else if (layout == Layout::Rgb16) {
        row = QImage(width, 1, QImage::Format_RGBX64);
    }
    if ((layout != Layout::RgbStrips && row.isNull()) ||
        (layout == Layout::Indexed && row.bytesPerLine() < scanline)) {
        return false;
    }
    std::vector<std::uint8_t> read(layout == Layout::Indexed ? 0 : static_cast<std::size_t>(scanline));
    QImage argb;
    std::uint32_t rowsPerStrip = 0;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    rowsPerStrip = std::clamp<std::uint32_t>(rowsPerStrip, 1, f.height);
    for (std::uint32_t top = 0; top < f.height; top += rowsPerStrip) {
        const int end = static_cast<int>(std::min(f.height, top + rowsPerStrip));
        const int firstWanted = sinks.NextWantedRow(static_cast<int>(top));
        if (skipUnwanted && firstWanted >= end) {
            continue;
        }
        const int last = skipUnwanted ? LastWantedRowBefore(sinks, firstWanted, end) : end - 1;
        for (int y = static_cast<int>(top); y <= last; ++y) {
            void* into = layout == Layout::Indexed ? static_cast<void*>(row.scanLine(0)) : read.data();
            const int got = TIFFReadScanline(tiff, into, static_cast<std::uint32_t>(y), 0);
            RefuseUnreadable(got < 0);
            if (complained) {
                return false;
            }
            if (!sinks.Wants(y)) {
                continue;
            }
            if (layout == Layout::RgbStrips) {
                sinks.TakeRow(y, {read.data(), RowFormat::Rgb888, 0});
                continue;
            }
            if (layout == Layout::Rgb16) {
                const auto* rgb48 = reinterpret_cast<const std::uint16_t*>(read.data());
                auto* wide = reinterpret_cast<std::uint16_t*>(row.scanLine(0));
                for (int x = 0; x < width; ++x) {
                    wide[4 * x] = rgb48[3 * x];
                    wide[4 * x + 1] = rgb48[3 * x + 1];
                    wide[4 * x + 2] = rgb48[3 * x + 2];
                    wide[4 * x + 3] = 0xFFFF;
                }
            }
            argb = row.convertToFormat(QImage::Format_ARGB32);
            sinks.TakeRow(y, {argb.constBits(), RowFormat::Argb32, 0});
        }
    }
    return true;
}

// The full decode's sentence for a file whose directory lists strips or tiles past its end, or
// nothing when it lists none there. Only the directory is read, through a mapping of the file.
std::string CutShortSentence(const QString& path) {
    QFile file(path);
    std::string cutShort;
    if (file.open(QIODevice::ReadOnly)) {
        if (uchar* mapped = file.map(0, file.size())) {
            cutShort = TruncationOf({mapped, static_cast<std::size_t>(file.size())});
            file.unmap(mapped);
        }
    }
    return cutShort;
}

// What the full decode says of a file whose pixels libtiff cannot decode: that it is cut short, when
// its directory says so, else what QImageReader says of data it cannot read.
std::string UnreadableRefusal(const QString& path) {
    const std::string cutShort = CutShortSentence(path);
    return cutShort.empty()
               ? QCoreApplication::translate("QImageReader", "Unable to read image data").toStdString()
               : cutShort;
}

// Hands the sinks every wanted row, read the way the layout is read.
bool ReadLayout(TIFF* tiff, const TiffFacts& f, Layout layout, RowSinks& sinks, const bool& complained,
                bool skipUnwanted) {
    switch (layout) {
    case Layout::RgbStrips:
        return ReadRgbStrips(tiff, f, sinks, complained, skipUnwanted);
    case Layout::Rgba:
        return ReadRgbaBands(tiff, f, sinks, complained, skipUnwanted);
    case Layout::Indexed:
    case Layout::Rgb16:
        return ReadScanlines(tiff, f, layout, sinks, complained, skipUnwanted);
    }
    return false;
}

bool LooksLikeTiff(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray head = file.peek(static_cast<qint64>(kFormatHeadBytes));
    return PictureFormatOf({reinterpret_cast<const std::uint8_t*>(head.constData()),
                            static_cast<std::size_t>(head.size())}) == PictureFormat::Tiff;
}

} // namespace

std::optional<StreamedPicture> StreamTiffFile(const QString& path, std::span<const SamplingRequest> requests,
                                              std::uint64_t fewestPixels) {
    if (!LooksLikeTiff(path)) {
        return std::nullopt;
    }
    bool complained = false;
    const std::unique_ptr<TIFFOpenOptions, OptionsFreer> options(TIFFOpenOptionsAlloc());
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kLargestDecoderBuffer);
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), NoteComplaint, &complained);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), NoteComplaint, &complained);
    // Read, not mapped: the file's pages would count as the program's memory.
    const TiffFile tiff(TIFFOpenExt(QFile::encodeName(path).constData(), "rm", options.get()));
    if (!tiff || complained) {
        return std::nullopt;
    }
    const TiffFacts facts = FactsOf(tiff.get());
    const std::optional<Layout> layout = LayoutOf(facts);
    if (!layout || facts.width == 0 || facts.height == 0 || SizeRefusal(facts.width, facts.height) ||
        !ShouldStretch(static_cast<float>(facts.width), static_cast<float>(facts.height), false) ||
        std::uint64_t{facts.width} * facts.height < fewestPixels) {
        return std::nullopt;
    }
    // The full decode refuses a file cut short whatever its pixels, once its size is allowed.
    if (const std::string cutShort = CutShortSentence(path); !cutShort.empty()) {
        throw std::runtime_error(cutShort);
    }
    const int width = static_cast<int>(facts.width);
    const int height = static_cast<int>(facts.height);
    std::optional<RequestedSinks> sinks;
    try {
        sinks.emplace(width, height, requests);
    } catch (const std::invalid_argument&) {
        return std::nullopt; // a frame that does not fit: the full decode says so
    }
    const bool skipUnwanted =
        EveryStrileIsThere(tiff.get(), facts, static_cast<std::uint64_t>(QFileInfo(path).size()));
    bool read = false;
    try {
        read = ReadLayout(tiff.get(), facts, *layout, sinks->Rows(), complained, skipUnwanted);
    } catch (const UnreadablePixels&) {
        throw std::runtime_error(UnreadableRefusal(path));
    }
    if (!read || complained || !sinks->Rows().Complete()) {
        return std::nullopt;
    }
    return StreamedPicture{width, height, sinks->Boxes()};
}
