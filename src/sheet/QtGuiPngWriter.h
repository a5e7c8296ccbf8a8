#pragma once
// PNG encoding of the sheet's pictures through libpng, which lets the filter be chosen: a printed
// page of lines and text compresses as well with the "up" filter alone as with libpng's trial of
// every filter on every row, in a third of the time.

#include <QImage>
#include <cstdint>
#include <optional>
#include <vector>

// The image as PNG: RGB, or RGBA when it has an alpha channel; its dots per metre as the
// file's physical pixel size. Empty when libpng refuses it.
std::optional<std::vector<std::uint8_t>> EncodePng(const QImage& image);
