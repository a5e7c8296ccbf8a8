#pragma once
// Qt's BMP and GIF readers show a file that was cut short (an interrupted download or copy) as a
// part-grey picture without reporting an error. These checks tell such a file from a whole one by
// its header, its length and its last byte.

#include <cstdint>
#include <string>
#include <string_view>

// At least this many bytes of the file's start are needed for the header checks.
constexpr std::size_t kPictureHeadBytes = 54;

// Why the file is cut short, or empty when it looks whole (or is of a format these checks do not know).
std::string TruncationOf(std::string_view head, std::uint64_t fileSize, unsigned char lastByte);
