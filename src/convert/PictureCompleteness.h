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

// Why the file is cut short ("the file ends before the picture does"), or empty when it looks whole.
// Every taken format is walked as far as its decoder needs it; a file too short to show its whole
// signature is cut short too.
std::string TruncationOf(std::span<const std::uint8_t> bytes);
