#pragma once
// The orientation an Exif block (a JPEG APP1 segment's payload) records for its picture, so that a
// reader that cannot turn pictures can leave a turned one to the decoder that can.

#include <string_view>

// 1 to 8 as the Orientation tag gives it; 1 (as taken) when the block has no such tag; 0 when the
// block cannot be read far enough to tell.
int ExifOrientation(std::string_view block);
