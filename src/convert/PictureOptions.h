#pragma once
// The four choices of how a picture becomes a pattern. Every default is the original treatment, so a
// default-constructed PictureOptions converts exactly as before.

#include <optional>

// A rectangle of picture pixels, from the top-left corner.
struct FrameRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const FrameRect&) const = default;
};

enum class Framing {
    WholePicture, // the whole picture, stretched or centred as before
    MiddleSquare, // the largest centred square
    ChosenSquare, // the square the user chose (PictureOptions::chosen)
};

enum class Sampling {
    SamplePoints, // the mean of each cell's point samples
    AreaAverage,  // the exact mean of the pixels under each cell, in linear light
    PixelArt,     // one cell per pixel of the art's own grid (PixelArt.h)
};

enum class Matching {
    RgbDistance, // Euclidean distance of the components
    Perceptual,  // CIEDE2000 in CIELAB
};

enum class Dithering {
    None,
    ErrorDiffusion, // serpentine; the closest-colour conversion only
};

// The "Strength" of error diffusion, the share of each cell's error passed on in percent, by the safe
// diffusion (SafeDiffusion.h) at every strength.
inline constexpr int kLightDitherStrength = 50;
inline constexpr int kMediumDitherStrength = 75;
inline constexpr int kFullDitherStrength = 100;
inline constexpr int kDefaultDitherStrength = kMediumDitherStrength;

// Which error diffusion runs. The classic one in linear light passes every error on, whatever colour
// pays it back (ErrorDiffusion.h); no menu item or option chooses it: it is kept for comparison.
enum class DiffusionForm {
    Safe,
    Classic,
};

struct PictureOptions {
    Framing framing = Framing::WholePicture;
    std::optional<FrameRect> chosen; // in picture pixels; kept with the picture it was chosen on
    Sampling sampling = Sampling::SamplePoints;
    Matching matching = Matching::RgbDistance;
    Dithering dithering = Dithering::None;
    int ditherStrength = kDefaultDitherStrength; // 0..100, read only with diffusion
    DiffusionForm diffusionForm = DiffusionForm::Safe;
    // "Clean up stray cells" after conversion: runs along a row shorter than this merge into a
    // neighbour (1: stray cells only); 0 leaves the patterns as converted.
    int cleanup = 0;
    bool operator==(const PictureOptions&) const = default;
};

// Whether `options` read the picture's own pixels beyond what the default sampling reads (a frame
// other than the whole picture, or area averaging): then the full picture must be at hand.
inline bool NeedsFullPicture(const PictureOptions& options) {
    return options.framing != Framing::WholePicture || options.sampling != Sampling::SamplePoints;
}

// Whether `a` and `b` sample a picture into the same box: matching, dithering and clean-up act only
// on the box, so a change of any of them needs no new sampling.
inline bool SampleAlike(const PictureOptions& a, const PictureOptions& b) {
    return a.framing == b.framing && a.chosen == b.chosen && a.sampling == b.sampling;
}

// A new picture came in: a chosen square belonged to the old one, so the framing goes back to the
// whole picture. Returns whether the options changed.
bool ForgetChosenSquare(PictureOptions& options);
