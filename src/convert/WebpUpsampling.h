#pragma once
// The rows of a lossy WebP picture made from its decoded planes as libwebp makes them: its "fancy"
// chroma upsampling (each chroma sample spread over the luma rows and columns around it, 9:3:3:1)
// and its fixed-point conversion to RGB, the same arithmetic and so the same bytes. A reader that
// needs only some rows of a picture converts just those, where libwebp would convert them all.

#include <cstddef>
#include <cstdint>

// A picture decoded to planes: luma at full size, chroma at half size rounded up, alpha optional.
struct YuvPlanes {
    const std::uint8_t* y = nullptr;
    const std::uint8_t* u = nullptr;
    const std::uint8_t* v = nullptr;
    const std::uint8_t* a = nullptr; // none: opaque
    std::size_t yStride = 0;
    std::size_t uvStride = 0;
    std::size_t aStride = 0;
    int width = 0;
    int height = 0;
};

// The chroma rows row `row` of the picture is upsampled from: it needs them, and its own luma row.
struct ChromaRows {
    int top = 0;
    int current = 0;
};
ChromaRows ChromaRowsOf(int row, int height);

// Row `row` as libwebp's RGB output: three bytes a pixel, red first.
void UpsampleRgbRow(const YuvPlanes& planes, int row, std::uint8_t* rgb);
// Row `row` as libwebp's BGRA output, not premultiplied: Qt's 32-bit pixel words in memory.
void UpsampleBgraRow(const YuvPlanes& planes, int row, std::uint8_t* bgra);
