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

// A GIF is whole when it does not end inside a block and holds at least one whole image; bytes
// after the trailer, or a missing trailer after the last whole image, do not matter.
bool GifEndsWhole(std::span<const std::uint8_t> bytes);

// A BMP is whole when every uncompressed pixel row is present, or when its run-length-coded pixels
// reach their end-of-bitmap code and the file is as long as its header's image size.
bool BmpEndsWhole(std::span<const std::uint8_t> bytes);

// Why the file is cut short, or empty when it looks whole (or is of a format these checks do not know).
std::string TruncationOf(std::span<const std::uint8_t> bytes);
