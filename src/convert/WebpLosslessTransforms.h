#pragma once
// The four transforms of lossless WebP, undone a row at a time: the predictor (each pixel stored as
// its difference from a guess made from its neighbours to the left and above), the colour
// transform, the green subtracted from red and blue, and the colour index (a palette, with up to
// eight small indexes bundled in one pixel). Only the predictor needs anything of the row above,
// and it keeps that row itself.

#include <cstdint>
#include <vector>

enum class TransformKind { Predictor, CrossColor, SubtractGreen, ColorIndexing };

class LosslessTransform {
public:
    // The predictor or colour transform on a `width` wide picture, with its tiles' codes (a
    // picture of tiles of 2^tileBits pixels square).
    static LosslessTransform Tiled(TransformKind kind, int width, int tileBits,
                                   std::vector<std::uint32_t> tiles);
    static LosslessTransform SubtractGreen(int width);
    // The colour index of a `width` wide picture from the palette as stored (each colour the
    // difference from the one before); the stored rows are InputWidth() wide.
    static LosslessTransform ColorIndexing(int width, const std::vector<std::uint32_t>& storedPalette);

    // How many of a row's colours one stored pixel holds, as a power of two, for `colours` colours.
    static int BundleBits(int colours);

    TransformKind Kind() const { return kind_; }
    // False for a predictor with a tile whose mode is none of the format's fourteen.
    bool ValidModes() const;
    // The width of the rows it takes, and of those it gives.
    int InputWidth() const { return inputWidth_; }
    int Width() const { return width_; }

    // Undoes the transform on row `y` (rows in order from the top, each once): `input` holds
    // InputWidth() pixels; the result, Width() pixels, stays valid until the next call.
    const std::uint32_t* Undo(int y, const std::uint32_t* input);

private:
    LosslessTransform(TransformKind kind, int width, int inputWidth, int bits,
                      std::vector<std::uint32_t> data);
    void UndoPredictor(int y, const std::uint32_t* input);
    void UndoCrossColor(int y, const std::uint32_t* input);
    void UndoSubtractGreen(const std::uint32_t* input);
    void UndoColorIndexing(const std::uint32_t* input);

    TransformKind kind_;
    int width_;
    int inputWidth_;
    int bits_;
    int tilesPerRow_;
    std::vector<std::uint32_t> data_;  // the tiles' codes, or the palette
    std::vector<std::uint32_t> row_;   // the result
    std::vector<std::uint32_t> above_; // the predictor's result for the row above, and one more
};
