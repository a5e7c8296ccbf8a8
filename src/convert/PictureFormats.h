#pragma once
// Which pictures Tessellon takes in: the formats whose size is known from their header before any
// pixel is decoded and whose decoders refuse, before allocating, a size above one limit.
// Other formats (MNG, for one) can make their libraries allocate gigabytes from a tiny file.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

// 16384 x 16384 pixels: 1 GB as 32-bit ARGB. A 100-megapixel photo fits.
inline constexpr std::uint64_t kPictureLimitPixels = 16384ull * 16384ull;
// The decoder's allocation limit that lets a picture of that many pixels decode.
inline constexpr int kPictureAllocationLimitMb = static_cast<int>(kPictureLimitPixels * 4 / (1024 * 1024));

enum class PictureFormat { Jpeg, Png, Bmp, Gif, Ico, WebP, Tiff, Other };

// The format a file's first bytes announce; Other when they announce none that is taken.
PictureFormat PictureFormatOf(std::span<const std::uint8_t> bytes);

// Whether `bytes`, too few for any signature, are the start of one: a file cut short inside it.
bool BeginsASignature(std::span<const std::uint8_t> bytes);

// How many of a file's first bytes are enough to tell its format.
inline constexpr std::size_t kFormatHeadBytes = 16;

// The decoder's name of a taken format ("jpeg", "png", ...); empty for Other.
std::string_view DecoderNameOf(PictureFormat format);

// The message for a picture in a format that is not taken, named by its decoder ("mng").
std::string FormatRefusal(std::string_view decoderName);

// A picture's width and height as its file's header gives them, for the formats whose decoder
// refuses some sizes before telling them (BMP) or tells another size (a GIF's first frame, which
// may be smaller than the logical screen every frame is drawn on); nothing for the others.
std::optional<std::pair<std::uint64_t, std::uint64_t>> HeaderSizeOf(std::span<const std::uint8_t> bytes);

// The message for a picture of more pixels than the limit, or nothing when it is within it.
std::optional<std::string> SizeRefusal(std::uint64_t width, std::uint64_t height);
