#pragma once
// A pattern as a picture for other tools: one pixel per cell, or each cell a square of `scale`
// pixels with crisp edges, optionally with one-pixel grid lines between and around the cells.

#include "sheet/SheetSource.h"

#include <optional>
#include <string>
#include <vector>

inline constexpr int kDefaultExportScale = 8;
inline constexpr int kMaxExportScale = 64;
inline constexpr PackedColor kExportGridColor = PackColor(64, 64, 64);

struct ExportOptions {
    int scale = kDefaultExportScale; // 1..kMaxExportScale
    bool grid = false;               // needs a scale of 2 or more
};

struct ExportedPicture {
    int width = 0;
    int height = 0;
    std::vector<PackedColor> pixels; // rows from the top

    PackedColor Pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Grid lines mean something only on an enlarged picture: a scale of 2 or more.
bool GridFitsScale(int scale);

// Why the options cannot make a picture; nothing when they can.
std::optional<std::string> ExportOptionsFault(const ExportOptions& options);

// 32 × scale pixels a side; with the grid, 32 × scale + 33, a line before each cell and after the last.
ExportedPicture RenderExportPicture(const SheetSource& source, const ExportOptions& options);
