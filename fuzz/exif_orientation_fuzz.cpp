// The Exif orientation reader over arbitrary APP1 payloads: it reads a JPEG's own bytes.
#include "convert/ExifOrientation.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int orientation = ExifOrientation(std::string_view(reinterpret_cast<const char*>(data), size));
    if (orientation < 0 || orientation > 8) {
        std::abort();
    }
    return 0;
}
