#include "convert/PictureOptionsText.h"

#include <vector>

namespace {

std::string Joined(const std::vector<const char*>& names, const char* between) {
    std::string text;
    for (const char* name : names) {
        if (!text.empty()) {
            text += between;
        }
        text += name;
    }
    return text;
}

} // namespace

std::string PictureOptionsText(const PictureOptions& options, bool speckledShown) {
    std::vector<const char*> names;
    if (options.framing == Framing::MiddleSquare) {
        names.push_back("Square from the middle");
    } else if (options.framing == Framing::ChosenSquare) {
        names.push_back("Chosen square");
    }
    if (options.sampling == Sampling::AreaAverage) {
        names.push_back("Area average");
    }
    // What only the closest-colour conversion reads.
    std::vector<const char*> closestOnly;
    if (options.matching == Matching::Perceptual) {
        closestOnly.push_back("Perceptual");
    }
    if (options.dithering == Dithering::ErrorDiffusion) {
        closestOnly.push_back("Error diffusion");
    }
    if (!speckledShown) {
        names.insert(names.end(), closestOnly.begin(), closestOnly.end());
        return Joined(names, " \u00B7 ");
    }
    std::string text = Joined(names, " \u00B7 ");
    if (!closestOnly.empty()) {
        text += (text.empty() ? "" : " \u00B7 ") + Joined(closestOnly, " and ") + ": used by Closest Color";
    }
    return text;
}
