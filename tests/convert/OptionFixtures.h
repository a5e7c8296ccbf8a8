#pragma once
// Picture options for tests, from their first four choices in the menu's order.

#include "convert/PictureOptions.h"
#include "convert/StrayCells.h"

inline PictureOptions OptionsOf(Framing framing, Sampling sampling = Sampling::SamplePoints,
                                Matching matching = Matching::RgbDistance,
                                Dithering dithering = Dithering::None) {
    PictureOptions options;
    options.framing = framing;
    options.sampling = sampling;
    options.matching = matching;
    options.dithering = dithering;
    return options;
}

// Every choice away from its default.
inline PictureOptions EveryOptionChanged() {
    PictureOptions options = OptionsOf(Framing::MiddleSquare, Sampling::AreaAverage, Matching::Perceptual,
                                       Dithering::ErrorDiffusion);
    options.ditherStrength = kLightDitherStrength;
    options.cleanup = kMenuCleanUpRun;
    return options;
}
