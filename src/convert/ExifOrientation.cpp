/*
 * Checks the Exif head, then the TIFF header behind it for byte order and directory offset, and
 * scans that directory's 12-byte entries for the orientation tag. Offsets count from the TIFF
 * header, not from the block's start.
 */
#include "convert/ExifOrientation.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kShortType = 3;

class TiffBytes {
public:
    TiffBytes(std::string_view bytes, bool bigEndian) : bytes_(bytes), bigEndian_(bigEndian) {}
    bool Has(std::size_t at, std::size_t count) const {
        // Subtracting, rather than adding at and count, cannot wrap round for huge values.
        return at <= bytes_.size() && count <= bytes_.size() - at;
    }
    // Callers make sure of the range first. Bytes are taken most significant first: little-endian
    // 12 01 is read from index 1 down, giving 0x0112.
    std::uint32_t Read(std::size_t at, int count) const {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            const int index = bigEndian_ ? i : count - 1 - i;
            value = (value << 8) | static_cast<unsigned char>(bytes_[at + static_cast<std::size_t>(index)]);
        }
        return value;
    }

private:
    std::string_view bytes_;
    bool bigEndian_;
};

} // namespace

int ExifOrientation(std::string_view block) {
    constexpr std::string_view kExifHead("Exif\0\0", 6);
    if (block.substr(0, kExifHead.size()) != kExifHead) {
        return 0;
    }
    const std::string_view tiff = block.substr(kExifHead.size());
    if (tiff.size() < 8 || (tiff.substr(0, 2) != "II" && tiff.substr(0, 2) != "MM")) {
        return 0;
    }
    const TiffBytes bytes(tiff, tiff[0] == 'M');
    if (bytes.Read(2, 2) != 42) {
        return 0;
    }
    const std::size_t directory = bytes.Read(4, 4);
    if (!bytes.Has(directory, 2)) {
        return 0;
    }
    const std::size_t entries = bytes.Read(directory, 2);
    // This one check covers every entry read in the loop.
    if (!bytes.Has(directory + 2, entries * 12)) {
        return 0;
    }
    for (std::size_t i = 0; i < entries; ++i) {
        const std::size_t entry = directory + 2 + i * 12;
        if (bytes.Read(entry, 2) != kOrientationTag) {
            continue;
        }
        if (bytes.Read(entry + 2, 2) != kShortType || bytes.Read(entry + 4, 4) != 1) {
            return 0;
        }
        // A single short fills the first two bytes of the value field in either byte order.
        const std::uint32_t orientation = bytes.Read(entry + 8, 2);
        return orientation >= 1 && orientation <= 8 ? static_cast<int>(orientation) : 0;
    }
    return 1;
}
