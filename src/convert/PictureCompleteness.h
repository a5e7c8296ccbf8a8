#pragma once
// Decoders show a file that was cut short (an interrupted download or copy) as a part-grey picture
// without reporting an error: Qt's BMP and GIF readers always, libjpeg when the cut falls just
// before a restart marker or between the scans of a progressive file. These checks walk a file's
// own structure to tell such a file from a whole one; each looks at its format's bytes only.

#include <cstdint>
#include <span>
#include <string>

// A JPEG is whole when an end-of-image marker follows its last scan, every segment before it
// complete.
bool JpegEndsWhole(std::span<const std::uint8_t> bytes);

// Why the file is cut short, or empty when it looks whole (or is of a format these checks do not know).
std::string TruncationOf(std::span<const std::uint8_t> bytes);
