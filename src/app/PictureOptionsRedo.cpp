/*
 * Wraps the two conversions so that each also records itself in main.Shown, which
 * RedoShownConversion reads to choose what to run again. SampleAndRedo puts the new box in place
 * first, because the conversion reads main.Original.
 */
#include "app/PictureOptionsRedo.h"

#include "convert/Sampling.h"

void ConvertClosestShown(const Module1& module, MainWindowModel& main, const PaletteDone& paletteDone) {
    ConvertClosest(module, main, main.Picture, paletteDone);
    main.Shown = ShownConversion::Closest;
}

void ConvertSpeckledShown(Module1& module, MainWindowModel& main, const PaletteDone& paletteDone) {
    ConvertSpeckled(module, main, paletteDone);
    main.Shown = ShownConversion::Speckled;
}

void SampleAndRedo(Module1& module, MainWindowModel& main, const PixelView& picture,
                   const PaletteDone& paletteDone) {
    // Sampling goes into a local surface, so when SamplePicture throws, main.Original and the
    // results shown are untouched.
    Surface box;
    SamplePicture(picture, main.StretchSmallPictures, main.Picture, box);
    main.Original = box;
    RedoShownConversion(module, main, paletteDone);
}

void RedoShownConversion(Module1& module, MainWindowModel& main, const PaletteDone& paletteDone) {
    switch (main.Shown) {
    case ShownConversion::Closest:
        ConvertClosestShown(module, main, paletteDone);
        break;
    case ShownConversion::Speckled:
        ConvertSpeckledShown(module, main, paletteDone);
        break;
    case ShownConversion::None:
        break;
    }
}
