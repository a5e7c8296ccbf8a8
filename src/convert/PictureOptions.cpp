/*
 * Drops the chosen square together with the framing that needs it, because FrameOf throws for
 * ChosenSquare without one.
 */
#include "convert/PictureOptions.h"

bool ForgetChosenSquare(PictureOptions& options) {
    const bool had = options.chosen.has_value() || options.framing == Framing::ChosenSquare;
    options.chosen.reset();
    if (options.framing == Framing::ChosenSquare) {
        options.framing = Framing::WholePicture;
    }
    return had;
}
