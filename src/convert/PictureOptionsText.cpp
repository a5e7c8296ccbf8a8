#include "convert/PictureOptionsText.h"

#include <vector>

std::string PictureOptionsText(const PictureOptions& options) {
    std::vector<const char*> names;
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
    if (options.matching == Matching::Perceptual) {
        names.push_back("Perceptual");
    }
    std::string diffusion;
    if (options.dithering == Dithering::ErrorDiffusion) {
        diffusion = "Error diffusion";
        if (options.ditherStrength == kLightDitherStrength) {
            diffusion += ", light";
        } else if (options.ditherStrength == kFullDitherStrength) {
            diffusion += ", full";
        } else if (options.ditherStrength != kMediumDitherStrength) {
            diffusion += ", strength " + std::to_string(options.ditherStrength);
        }
        names.push_back(diffusion.c_str());
    }
    if (options.cleanup > 0) {
        names.push_back("Clean up stray cells");
    }
    std::string text;
    for (const char* name : names) {
        if (!text.empty()) {
            text += " \u00B7 ";
        }
        text += name;
    }
    return text;
}
