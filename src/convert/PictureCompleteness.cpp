#include "convert/PictureCompleteness.h"

#include <cstdlib>

namespace {

constexpr const char* kCutShort =
    "The file ends before the picture does: it may not have been copied or downloaded whole.";

std::uint32_t Le(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// Uncompressed pixel rows must all be present after the pixel-data offset.
bool BmpIsCutShort(std::string_view head, std::uint64_t fileSize) {
    const std::uint32_t dataOffset = Le(head, 10, 4);
    const std::uint32_t infoSize = Le(head, 14, 4);
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    std::uint32_t bitCount = 0;
    if (infoSize == 12) {
        width = Le(head, 18, 2);
        height = Le(head, 20, 2);
        bitCount = Le(head, 24, 2);
    } else if (infoSize >= 40) {
        const std::uint32_t compression = Le(head, 30, 4);
        if (compression != 0 && compression != 3) {
            return false; // run-length coded: the length says nothing
        }
        width = static_cast<std::uint64_t>(std::llabs(static_cast<std::int32_t>(Le(head, 18, 4))));
        height = static_cast<std::uint64_t>(std::llabs(static_cast<std::int32_t>(Le(head, 22, 4))));
        bitCount = Le(head, 28, 2);
    } else {
        return false;
    }
    const std::uint64_t rowBytes = (width * bitCount + 31) / 32 * 4;
    return fileSize < dataOffset + rowBytes * height;
}

} // namespace

std::string TruncationOf(std::string_view head, std::uint64_t fileSize, unsigned char lastByte) {
    if (head.size() >= kPictureHeadBytes && head.substr(0, 2) == "BM") { // the whole header is there
        return BmpIsCutShort(head, fileSize) ? kCutShort : "";
    }
    if (head.size() >= 6 && (head.substr(0, 6) == "GIF87a" || head.substr(0, 6) == "GIF89a")) {
        return lastByte == 0x3B ? "" : kCutShort; // every GIF ends with its trailer byte
    }
    return "";
}
