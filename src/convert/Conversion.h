#pragma once
// Converting the "Original" box into all 16 palettes: by nearest usable colour, or by a speckled
// random mix of the two nearest. Both write Converted, PaletteError, the previews and the ranking text.

#include "app/MainWindowModel.h"
#include "convert/PictureOptions.h"
#include "state/Module1.h"

#include <functional>

// Called after each palette's preview is painted, so that the window can show it at once.
using PaletteDone = std::function<void(int palette)>;

void ConvertClosest(const Module1& module, MainWindowModel& main, const PaletteDone& paletteDone = {});

// The closest-colour conversion with the matching and dithering options; the defaults are exactly the
// conversion above. Perceptual scores are sums of CIEDE2000 differences over the cells (lower is
// better, ranked as before); RGB scores stay the root of the summed squared distances. Diffusion
// changes the patterns, not the scores: a palette is scored by its nearest colours either way.
void ConvertClosest(const Module1& module, MainWindowModel& main, const PictureOptions& options,
                    const PaletteDone& paletteDone = {});

// Draws one random number per cell from module.Random, palette by palette, rows then columns.
void ConvertSpeckled(Module1& module, MainWindowModel& main, const PaletteDone& paletteDone = {});

// Larger than any distance of two colours (441.67), so the first usable colour always replaces it.
constexpr double kNoColorDistance = 500.0;
