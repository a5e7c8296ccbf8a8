#pragma once
// The main window's conversions: the "Original" box through the converter with the palettes and
// generator of the run, the result kept as Converted and PaletteError, each preview painted as soon
// as its palette is finished, and the method kept, so that a change of the picture options redoes
// the results shown with the method that made them.

#include "app/MainWindowModel.h"
#include "convert/Conversion.h"
#include "state/Module1.h"

#include <functional>

// Called after preview p has been painted, so that the window can show it at once.
using PreviewPainted = std::function<void(int palette)>;

// The Click of "&Closest Color" (the matching and dithering options in force) or of
// "&Semi-Random (Speckly)"; records which results are shown. `method` must not be None.
void ConvertShown(Module1& module, MainWindowModel& main, ShownConversion method,
                  const PreviewPainted& painted = {});

// Whether the results shown would come out otherwise after the picture options changed from
// `before` to main.Picture: never with none shown; the speckled conversion reads only the sampled
// box and the clean-up, so a change of matching, dithering or its strength passes it by, and the
// strength matters to the closest colour only with diffusion.
bool ShownConversionReadsChange(const MainWindowModel& main, const PictureOptions& before);

// After the picture options changed and the box was sampled again: the results shown redone with the
// method that made them and the options now in force; nothing when no results are shown.
void RedoShownConversion(Module1& module, MainWindowModel& main, const PreviewPainted& painted = {});

// The two conversions on the main window's box, without recording which is shown: closest colour
// (with `options`' matching, dithering and clean-up; none by default) and speckled (drawing from
// module.Random, with `options`' clean-up).
void ConvertClosest(const Module1& module, MainWindowModel& main, const PreviewPainted& painted = {});
void ConvertClosest(const Module1& module, MainWindowModel& main, const PictureOptions& options,
                    const PreviewPainted& painted = {});
void ConvertSpeckled(Module1& module, MainWindowModel& main, const PreviewPainted& painted = {});
void ConvertSpeckled(Module1& module, MainWindowModel& main, const PictureOptions& options,
                     const PreviewPainted& painted = {});
