#pragma once
// A lossless WebP decoder that holds only what the format needs at once, whatever the picture's
// size: the last million pixels decoded (the farthest a back-reference reaches), the small
// pictures of the transforms' and the codes' tiles, and a few rows. libwebp's own lossless decoder
// keeps the whole picture, four bytes a pixel, so a large picture is sampled with this one while
// its rows are decoded. It gives the pixel words libwebp gives, and declines (returns false) any
// stream that is not exactly a valid picture of the expected size, so that the full decode judges it.

#include "convert/WebpBitReader.h"

#include <cstdint>

// Where the decoded rows go, top to bottom.
class LosslessRowTaker {
public:
    virtual ~LosslessRowTaker() = default;
    virtual bool Wants(int row) const = 0;
    // Row `row`'s pixels as 0xAARRGGBB words, not premultiplied; valid during the call.
    virtual void Take(int row, const std::uint32_t* argb) = 0;
};

// Decodes a lossless bitstream (the contents of a "VP8L" chunk: the source's next `length` bytes) of a
// `width` x `height` picture, handing `rows` each row it wants as it is decoded. False when the stream
// is damaged, ends early, is of another size, or is one this decoder leaves to libwebp (an unused
// predictor mode, a very large tile picture or number of codes); the rows handed over then mean nothing.
bool DecodeWebpLossless(ByteSource& source, std::uint64_t length, int width, int height,
                        LosslessRowTaker& rows);
