// The Exif orientation reader over arbitrary APP1 payloads: it reads a JPEG's own bytes.
#include "FuzzRequire.h"
#include "convert/ExifOrientation.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int orientation = ExifOrientation(std::string_view(reinterpret_cast<const char*>(data), size));
    Require(orientation >= 0 && orientation <= 8);
    return 0;
}
