/*
 * Builds the one-line summary of the options that differ from their defaults. Framing, sampling
 * and clean-up names go into one list, matching and dithering names into another. The second list
 * is either merged into the first ahead of clean-up or, when speckled results are shown, put at
 * the end with a note of the conversion that uses it.
 */
#include "convert/PictureOptionsText.h"

#include <vector>

namespace {

std::string Joined(const std::vector<std::string>& names, const char* between) {
    std::string text;
    for (const std::string& name : names) {
        if (!text.empty()) {
            text += between;
        }
        text += name;
    }
    return text;
}

// Medium strength, the default, adds no word; a strength without a name is given as a number, so
// 60 reads "Error diffusion, strength 60".
std::string DiffusionText(int strength) {
    std::string text = "Error diffusion";
    if (strength == kLightDitherStrength) {
        text += ", light";
    } else if (strength == kFullDitherStrength) {
        text += ", full";
    } else if (strength != kMediumDitherStrength) {
        text += ", strength " + std::to_string(strength);
    }
    return text;
}

} // namespace

std::string PictureOptionsText(const PictureOptions& options, bool speckledShown) {
    std::vector<std::string> names;
    if (options.framing == Framing::MiddleSquare) {
        names.push_back("Square from the middle");
    } else if (options.framing == Framing::ChosenSquare) {
        names.push_back("Chosen square");
    }
    if (options.sampling == Sampling::AreaAverage) {
        names.push_back("Area average");
    } else if (options.sampling == Sampling::PixelArt) {
        names.push_back("Pixel art");
    }
    // What only the closest-colour conversion reads.
    std::vector<std::string> closestOnly;
    if (options.matching == Matching::Perceptual) {
        closestOnly.push_back("Perceptual");
    }
    if (options.dithering == Dithering::ErrorDiffusion) {
        closestOnly.push_back(DiffusionText(options.ditherStrength));
    }
    if (!speckledShown) {
        names.insert(names.end(), closestOnly.begin(), closestOnly.end());
    }
    if (options.cleanup > 0) { // both conversions are cleaned up
        names.push_back("Clean up stray cells");
    }
    std::string text = Joined(names, " \u00B7 ");
    if (speckledShown && !closestOnly.empty()) {
        // Area averaging with perceptual matching gives "Area average · Perceptual: used by
        // Closest Color"; the dot is left out when nothing precedes the note.
        text += (text.empty() ? "" : " \u00B7 ") + Joined(closestOnly, " and ") + ": used by Closest Color";
    }
    return text;
}
