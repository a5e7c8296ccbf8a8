#include "convert/PictureCompleteness.h"

#include "convert/BmpHeader.h"
#include "convert/PictureFormats.h"

#include <algorithm>
#include <optional>

namespace {

constexpr const char* kCutShort = "the file ends before the picture does";

using Bytes = std::span<const std::uint8_t>;

bool IsRestart(std::uint8_t marker) {
    return marker >= 0xD0 && marker <= 0xD7;
}

// From the start of a scan's coded data, the place of the 0xFF that begins the marker ending it,
// or nothing when the file ends first. Inside coded data 0xFF 0x00 is a stuffed byte and 0xFFDn a
// restart; either may follow fill bytes of 0xFF.
std::optional<std::size_t> EndOfScan(Bytes bytes, std::size_t at) {
    const std::size_t n = bytes.size();
    while (true) {
        const auto ff = std::find(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end(), 0xFF);
        if (ff == bytes.end()) {
            return std::nullopt;
        }
        std::size_t next = static_cast<std::size_t>(ff - bytes.begin()) + 1;
        while (next < n && bytes[next] == 0xFF) {
            ++next;
        }
        if (next >= n) {
            return std::nullopt;
        }
        if (bytes[next] != 0x00 && !IsRestart(bytes[next])) {
            return next - 1;
        }
        at = next + 1;
    }
}

// Walks a GIF's sub-blocks to the zero-length one that closes them; false when the file ends first.
bool SkipSubBlocks(Bytes bytes, std::size_t& at) {
    while (at < bytes.size()) {
        const std::size_t length = bytes[at++];
        if (length == 0) {
            return true;
        }
        at += length;
    }
    return false;
}

std::size_t ColourTableBytes(std::uint8_t packed) {
    return (packed & 0x80) != 0 ? std::size_t{3} << ((packed & 7) + 1) : 0;
}

// Whether run-length-coded pixels from `at` reach their end-of-bitmap code inside the file.
bool RunsReachTheirEnd(Bytes bytes, std::size_t at, bool fourBit) {
    while (at + 1 < bytes.size()) {
        const std::uint8_t count = bytes[at];
        const std::uint8_t code = bytes[at + 1];
        at += 2;
        if (count != 0 || code == 0) {
            continue; // a run, or the end of a line
        }
        if (code == 1) {
            return true;
        }
        if (code == 2) {
            at += 2; // a move by (dx, dy)
            continue;
        }
        // `code` pixels as they are, padded to a whole 16-bit word.
        const std::size_t length = fourBit ? (code + 1u) / 2u : code;
        at += (length + 1) & ~std::size_t{1};
    }
    return false;
}

} // namespace

bool JpegEndsWhole(Bytes bytes) {
    const std::size_t n = bytes.size();
    if (n < 2 || bytes[0] != 0xFF || bytes[1] != 0xD8) {
        return false;
    }
    bool scanned = false;
    std::size_t at = 2;
    while (true) {
        // As the decoder does, skip anything that is not a marker, then the fill bytes before one.
        while (at < n && bytes[at] != 0xFF) {
            ++at;
        }
        while (at < n && bytes[at] == 0xFF) {
            ++at;
        }
        if (at >= n) {
            return false;
        }
        const std::uint8_t marker = bytes[at++];
        if (marker == 0xD9) {
            return scanned;
        }
        if (marker == 0x00 || marker == 0x01 || marker == 0xD8 || IsRestart(marker)) {
            continue; // no length follows these
        }
        if (at + 2 > n) {
            return false;
        }
        const std::size_t length = (std::size_t{bytes[at]} << 8) | bytes[at + 1];
        if (length < 2 || at + length > n) {
            return false;
        }
        at += length;
        if (marker == 0xDA) {
            const std::optional<std::size_t> end = EndOfScan(bytes, at);
            if (!end) {
                return false;
            }
            scanned = true;
            at = *end;
        }
    }
}

namespace {

// A GIF is whole when it does not end inside a block and holds at least one whole image; bytes
// after the trailer, or a missing trailer after the last whole image, do not matter.
bool GifEndsWhole(Bytes bytes) {
    constexpr std::size_t kScreenEnd = 13; // signature and logical screen descriptor
    if (bytes.size() < kScreenEnd) {
        return false;
    }
    std::size_t at = kScreenEnd + ColourTableBytes(bytes[10]);
    bool image = false;
    while (at < bytes.size()) {
        const std::uint8_t introducer = bytes[at++];
        if (introducer == 0x21) { // extension: a label, then sub-blocks
            ++at;
            if (!SkipSubBlocks(bytes, at)) {
                return false;
            }
        } else if (introducer == 0x2C) { // image: descriptor, colours, code size, sub-blocks
            if (at + 9 > bytes.size()) {
                return false;
            }
            at += 9 + ColourTableBytes(bytes[at + 8]) + 1;
            if (at > bytes.size() || !SkipSubBlocks(bytes, at)) {
                return false;
            }
            image = true;
        } else {
            break; // the trailer, or bytes that are no block: what came before stands
        }
    }
    return image;
}

// A BMP is whole when every uncompressed pixel row is present, or when its run-length-coded pixels
// reach their end-of-bitmap code and the file is as long as its header's image size.
bool BmpEndsWhole(Bytes bytes) {
    const std::optional<BmpHeader> header = ReadBmpHeader(bytes);
    if (!header) {
        return false; // cut inside its headers (no decoder takes a header of another kind)
    }
    const std::uint64_t dataOffset = header->dataOffset;
    if (header->compression == 1 || header->compression == 2) {
        return bytes.size() >= dataOffset + header->imageSize &&
               RunsReachTheirEnd(bytes, dataOffset, header->compression == 2);
    }
    if (header->compression != 0 && header->compression != 3) {
        return true; // embedded JPEG or PNG: left to its decoder
    }
    const std::uint64_t rowBytes = (header->width * header->bitCount + 31) / 32 * 4;
    return bytes.size() >= dataOffset + rowBytes * header->height;
}

std::uint32_t BigEndian32(Bytes bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

std::uint32_t LittleEndian32(Bytes bytes, std::size_t at) {
    return std::uint32_t{bytes[at + 3]} << 24 | std::uint32_t{bytes[at + 2]} << 16 |
           std::uint32_t{bytes[at + 1]} << 8 | bytes[at];
}

// A PNG is whole when its chunks, each a length, a type, the data and a check value, run whole up
// to the IEND chunk.
bool PngEndsWhole(Bytes bytes) {
    constexpr std::size_t kSignatureBytes = 8;
    constexpr std::size_t kChunkFrame = 12;
    std::size_t at = kSignatureBytes;
    while (at + kChunkFrame <= bytes.size()) {
        const std::uint64_t end = at + kChunkFrame + std::uint64_t{BigEndian32(bytes, at)};
        if (end > bytes.size()) {
            return false;
        }
        if (std::equal(bytes.begin() + static_cast<std::ptrdiff_t>(at + 4),
                       bytes.begin() + static_cast<std::ptrdiff_t>(at + 8), "IEND")) {
            return true;
        }
        at = static_cast<std::size_t>(end);
    }
    return false;
}

// A WebP file is whole when it is as long as its RIFF header says.
bool WebPEndsWhole(Bytes bytes) {
    return bytes.size() >= 12 && bytes.size() >= 8 + std::uint64_t{LittleEndian32(bytes, 4)};
}

// An icon file is whole when its directory and every image it lists lie inside it.
bool IcoEndsWhole(Bytes bytes) {
    constexpr std::size_t kHeader = 6;
    constexpr std::size_t kEntry = 16;
    if (bytes.size() < kHeader) {
        return false;
    }
    const std::size_t count = bytes[4] | std::size_t{bytes[5]} << 8;
    if (bytes.size() < kHeader + count * kEntry) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = kHeader + i * kEntry;
        const std::uint64_t size = LittleEndian32(bytes, entry + 8);
        const std::uint64_t offset = LittleEndian32(bytes, entry + 12);
        if (offset + size > bytes.size()) {
            return false;
        }
    }
    return true;
}

// A classic TIFF is whole when its first directory and the strips or tiles it lists lie inside the
// file. (A big TIFF is left to its decoder.)
class TiffReader {
public:
    explicit TiffReader(Bytes bytes) : bytes_(bytes), little_(bytes[0] == 'I') {}

    bool EndsWhole() const {
        if (bytes_.size() < 8) {
            return false;
        }
        if (bytes_[2] != 42 && bytes_[3] != 42) {
            return true; // big TIFF
        }
        const std::uint64_t directory = U32(4);
        if (directory + 2 > bytes_.size()) {
            return false;
        }
        const std::size_t count = U16(static_cast<std::size_t>(directory));
        if (directory + 2 + count * 12 > bytes_.size()) {
            return false;
        }
        std::optional<Field> offsets;
        std::optional<Field> lengths;
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t entry = static_cast<std::size_t>(directory) + 2 + i * 12;
            const std::uint16_t tag = U16(entry);
            if (tag == kStripOffsets || tag == kTileOffsets) {
                offsets = FieldAt(entry);
            } else if (tag == kStripByteCounts || tag == kTileByteCounts) {
                lengths = FieldAt(entry);
            }
        }
        if (!offsets || !lengths || offsets->count != lengths->count) {
            return true; // left to the decoder, which refuses such a file in its own words
        }
        for (std::uint32_t n = 0; n < offsets->count; ++n) {
            const std::optional<std::uint64_t> start = Value(*offsets, n);
            const std::optional<std::uint64_t> length = Value(*lengths, n);
            if (!start || !length || *start + *length > bytes_.size()) {
                return false;
            }
        }
        return true;
    }

private:
    static constexpr std::uint16_t kStripOffsets = 273;
    static constexpr std::uint16_t kStripByteCounts = 279;
    static constexpr std::uint16_t kTileOffsets = 324;
    static constexpr std::uint16_t kTileByteCounts = 325;
    static constexpr std::uint16_t kShort = 3;

    struct Field {
        std::uint16_t type;
        std::uint32_t count;
        std::uint64_t values; // where the values are: in the entry itself when they fit its 4 bytes
    };

    std::uint16_t U16(std::size_t at) const {
        return little_ ? static_cast<std::uint16_t>(bytes_[at] | bytes_[at + 1] << 8)
                       : static_cast<std::uint16_t>(bytes_[at] << 8 | bytes_[at + 1]);
    }
    std::uint32_t U32(std::size_t at) const {
        return little_ ? LittleEndian32(bytes_, at) : BigEndian32(bytes_, at);
    }
    Field FieldAt(std::size_t entry) const {
        Field field{U16(entry + 2), U32(entry + 4), entry + 8};
        const std::uint64_t width = field.type == kShort ? 2 : 4;
        if (std::uint64_t{field.count} * width > 4) {
            field.values = U32(entry + 8);
        }
        return field;
    }
    std::optional<std::uint64_t> Value(const Field& field, std::uint32_t n) const {
        const std::uint64_t width = field.type == kShort ? 2 : 4;
        const std::uint64_t at = field.values + n * width;
        if (at + width > bytes_.size()) {
            return std::nullopt;
        }
        return width == 2 ? U16(static_cast<std::size_t>(at)) : U32(static_cast<std::size_t>(at));
    }

    Bytes bytes_;
    bool little_;
};

} // namespace

std::string TruncationOf(Bytes bytes) {
    if (BeginsASignature(bytes)) {
        return kCutShort;
    }
    bool whole = true;
    switch (PictureFormatOf(bytes)) {
    case PictureFormat::Png:
        whole = PngEndsWhole(bytes);
        break;
    case PictureFormat::WebP:
        whole = WebPEndsWhole(bytes);
        break;
    case PictureFormat::Ico:
        whole = IcoEndsWhole(bytes);
        break;
    case PictureFormat::Tiff:
        whole = TiffReader(bytes).EndsWhole();
        break;
    case PictureFormat::Jpeg:
        whole = JpegEndsWhole(bytes);
        break;
    case PictureFormat::Gif:
        whole = GifEndsWhole(bytes);
        break;
    case PictureFormat::Bmp:
        whole = BmpEndsWhole(bytes);
        break;
    default:
        break;
    }
    return whole ? "" : kCutShort;
}
