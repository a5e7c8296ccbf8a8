#pragma once
// What the main window holds besides its controls: the conversion results and the drawing surfaces.

#include "convert/ConversionResult.h"
#include "convert/PictureOptions.h"
#include "palette/ColorSets.h"
#include "state/Module1.h"
#include "types/Surface.h"
#include "types/Table.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Which conversion the results shown came from, so that a change of the picture options redoes it.
enum class ShownConversion { None, Closest, Speckled };

struct MainWindowModel {
    ConvertedTable Converted;
    PaletteScores PaletteError;       // lower is better
    bool HasPaletteError = false;     // false until the first conversion
    Surface Original;                 // picTureD(0), the "Original" box
    std::array<Surface, 16> Previews; // picTureD(1..16)
    std::string BestText;             // caption of lblBest
    ColorSet SelectedSet = ColorSet::VendrickNew;
    bool StretchSmallPictures = false; // "Stretch it" rather than "Center it"
    PictureOptions Picture;            // the "Picture" menu's choices; all defaults at start
    ShownConversion Shown = ShownConversion::None;

    Surface& Preview(int palette) { return Previews[static_cast<std::size_t>(palette - 1)]; }
    const Surface& Preview(int palette) const { return Previews[static_cast<std::size_t>(palette - 1)]; }
};

// The previews "Mark the best two" frames: the two best-ranked palettes of the results shown,
// none before the first conversion or with the marks off.
std::vector<int> MarkedPreviews(const MainWindowModel& main, bool markBest);

// Paints preview p pixel for pixel from Converted in palette p's colours.
void RepaintPreview(const ColorTables& colors, MainWindowModel& main, int palette);

// The Click of a colour-set option: load the set, split it, repaint the 16 previews. Nothing else.
void SelectColorSet(Module1& module, MainWindowModel& main, ColorSet set);
