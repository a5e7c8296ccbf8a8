/*
 * Recognises a picture's format from its first bytes and words the refusals for pictures that are
 * not taken. One signature table serves both the full match in PictureFormatOf and the prefix
 * match in BeginsASignature, so an entry added to it reaches both. HeaderSizeOf builds on the full
 * match to read a width and height without decoding any pixel, and SizeRefusal holds a width and
 * height against the pixel limit. No state is kept between calls.
 */
#include "convert/PictureFormats.h"

#include "convert/BmpHeader.h"

#include <algorithm>
#include <cctype>

namespace {

// The length test must come first, as std::equal reads magic.size() bytes unchecked. The cast
// matters where char is signed: '\xFF' would compare as -1 and never equal the byte 255.
bool StartsWith(std::span<const std::uint8_t> bytes, std::string_view magic) {
    return bytes.size() >= magic.size() &&
           std::equal(magic.begin(), magic.end(), bytes.begin(),
                      [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; });
}

std::string Upper(std::string_view text) {
    std::string upper(text);
    // The parameter is unsigned char because std::toupper is undefined for negative values.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

// 268435456 as "268,435,456".
std::string Grouped(std::uint64_t value) {
    std::string digits = std::to_string(value);
    // Working from the right keeps the positions still to come valid: "1234567" becomes
    // "1234,567", then "1,234,567". Stopping at 3 avoids a leading comma for "123".
    for (std::size_t at = digits.size(); at > 3; at -= 3) {
        digits.insert(at - 3, ",");
    }
    return digits;
}

} // namespace

namespace {

struct Signature {
    std::string_view magic;
    PictureFormat format;
};

using namespace std::string_view_literals;
// Icons and cursors share one layout; TIFF comes classic and big, in either byte order. A WebP file
// is a RIFF file whose form, at byte 8, is "WEBP".
constexpr Signature kSignatures[] = {
    {"\xFF\xD8\xFF"sv, PictureFormat::Jpeg},
    {"\x89PNG\r\n\x1A\n"sv, PictureFormat::Png},
    {"BM"sv, PictureFormat::Bmp},
    {"GIF87a"sv, PictureFormat::Gif},
    {"GIF89a"sv, PictureFormat::Gif},
    {"\0\0\1\0"sv, PictureFormat::Ico},
    {"\0\0\2\0"sv, PictureFormat::Ico},
    {"RIFF"sv, PictureFormat::WebP},
    {"II*\0"sv, PictureFormat::Tiff},
    {"MM\0*"sv, PictureFormat::Tiff},
    {"II+\0"sv, PictureFormat::Tiff},
    {"MM\0+"sv, PictureFormat::Tiff},
};

constexpr std::string_view kWebPForm = "WEBP"sv;
constexpr std::size_t kWebPFormAt = 8;

} // namespace

PictureFormat PictureFormatOf(std::span<const std::uint8_t> bytes) {
    for (const Signature& signature : kSignatures) {
        if (!StartsWith(bytes, signature.magic)) {
            continue;
        }
        // RIFF also opens other kinds of file, such as WAV, so the form must match too. The min
        // keeps subspan's offset inside the span when fewer than 8 bytes are there.
        if (signature.format == PictureFormat::WebP &&
            !StartsWith(bytes.subspan(std::min(kWebPFormAt, bytes.size())), kWebPForm)) {
            continue;
        }
        return signature.format;
    }
    return PictureFormat::Other;
}

bool BeginsASignature(std::span<const std::uint8_t> bytes) {
    // No bytes at all would match the empty prefix of the first signature, so they are answered
    // here.
    if (bytes.empty()) {
        return false;
    }
    for (const Signature& signature : kSignatures) {
        const bool webP = signature.format == PictureFormat::WebP;
        // For WebP the whole is 12 bytes: "RIFF", four bytes that are not compared, and "WEBP".
        const std::size_t whole = webP ? kWebPFormAt + kWebPForm.size() : signature.magic.size();
        if (bytes.size() >= whole ||
            !StartsWith(bytes, signature.magic.substr(0, std::min(bytes.size(), signature.magic.size())))) {
            continue;
        }
        // Up to 8 bytes, a WebP start is judged by "RIFF" alone; with 10 bytes, the last two must
        // be "WE".
        if (!webP || bytes.size() <= kWebPFormAt ||
            StartsWith(bytes.subspan(kWebPFormAt), kWebPForm.substr(0, bytes.size() - kWebPFormAt))) {
            return true;
        }
    }
    return false;
}

std::string_view DecoderNameOf(PictureFormat format) {
    switch (format) {
    case PictureFormat::Jpeg:
        return "jpeg";
    case PictureFormat::Png:
        return "png";
    case PictureFormat::Bmp:
        return "bmp";
    case PictureFormat::Gif:
        return "gif";
    case PictureFormat::Ico:
        return "ico";
    case PictureFormat::WebP:
        return "webp";
    case PictureFormat::Tiff:
        return "tiff";
    case PictureFormat::Other:
        break;
    }
    return {};
}

std::string FormatRefusal(std::string_view decoderName) {
    // This list of formats is written by hand and must be kept in step with kSignatures.
    return "Tessellon does not take " + Upper(decoderName) +
           " pictures; it takes JPEG, PNG, BMP, GIF, ICO, WebP and TIFF files.";
}

std::optional<std::pair<std::uint64_t, std::uint64_t>> HeaderSizeOf(std::span<const std::uint8_t> bytes) {
    const PictureFormat format = PictureFormatOf(bytes);
    if (format == PictureFormat::Bmp) {
        if (const std::optional<BmpHeader> header = ReadBmpHeader(bytes)) {
            return std::pair{header->width, header->height};
        }
    }
    constexpr std::size_t kGifScreenEnd = 10; // the signature, then width and height, little-endian
    if (format == PictureFormat::Gif && bytes.size() >= kGifScreenEnd) {
        // The low byte comes first: 0x40 0x01 gives 64 + 256 = 320.
        return std::pair{std::uint64_t{bytes[6]} | std::uint64_t{bytes[7]} << 8,
                         std::uint64_t{bytes[8]} | std::uint64_t{bytes[9]} << 8};
    }
    return std::nullopt;
}

// The limit itself is accepted: 16384 x 16384 gives nothing, 16385 x 16384 gives the sentence.
std::optional<std::string> SizeRefusal(std::uint64_t width, std::uint64_t height) {
    // Each side fits in 32 bits, so the product cannot overflow.
    if (width > UINT32_MAX || height > UINT32_MAX || width * height > kPictureLimitPixels) {
        return "The picture is " + std::to_string(width) + " \u00D7 " + std::to_string(height) +
               " pixels; Tessellon takes pictures up to " + Grouped(kPictureLimitPixels) + " pixels.";
    }
    return std::nullopt;
}
