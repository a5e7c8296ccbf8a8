#pragma once
// An icon file holds one picture at several sizes and colour depths; the largest shows the most.

#include <cstdint>
#include <optional>
#include <span>

// The place in the file's directory of its image with the most pixels (of two as large, the one of
// more bits per pixel; then the first), or nothing when the directory is cut short or empty.
std::optional<int> LargestIconImage(std::span<const std::uint8_t> bytes);
