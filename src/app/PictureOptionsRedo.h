#pragma once
// The main window's part in the picture options: the conversions run with them, and a change of them
// samples the held picture again and redoes the conversion whose results are shown.

#include "app/MainWindowModel.h"
#include "convert/Conversion.h"
#include "convert/PictureOptions.h" // ForgetChosenSquare
#include "convert/PixelView.h"
#include "state/Module1.h"

// The Click of "&Closest Color" and of "&Semi-Random (Speckly)" with the options: the closest-colour
// conversion takes the matching and dithering choices, the speckled one stays as it is. Both record
// which results are shown.
void ConvertClosestShown(const Module1& module, MainWindowModel& main, const PaletteDone& paletteDone = {});
void ConvertSpeckledShown(Module1& module, MainWindowModel& main, const PaletteDone& paletteDone = {});

// Redoes the conversion whose results are shown (nothing when none are), with the options.
void RedoShownConversion(Module1& module, MainWindowModel& main, const PaletteDone& paletteDone = {});

// Samples `picture` into the "Original" box with the options and, when results are shown, redoes
// their conversion at once. Throws std::invalid_argument (nothing changed) when a chosen square does
// not fit the picture.
void SampleAndRedo(Module1& module, MainWindowModel& main, const PixelView& picture,
                   const PaletteDone& paletteDone = {});
