#include "app/KeptPictureOptions.h"

#include <type_traits>

namespace {

// Calls field(key, option, last) for every option kept, `last` its highest value: the one list
// both ways read, so that a new option is kept by one line here.
template <typename Options, typename Field> void ForEachKeptOption(Options& o, Field&& field) {
    constexpr int kRowLength = 32;                      // no run of cells is longer than a row
    field("framing", o.framing, Framing::MiddleSquare); // a chosen square is never kept
    field("sampling", o.sampling, Sampling::PixelArt);
    field("matching", o.matching, Matching::Perceptual);
    field("dithering", o.dithering, Dithering::ErrorDiffusion);
    field("ditherStrength", o.ditherStrength, kFullDitherStrength);
    field("cleanup", o.cleanup, kRowLength);
}

} // namespace

KeptOptions KeepPictureOptions(const PictureOptions& options) {
    PictureOptions kept = options;
    ForgetChosenSquare(kept);
    KeptOptions values;
    ForEachKeptOption(kept, [&values](const char* key, const auto& option, auto) {
        values[key] = static_cast<int>(option);
    });
    return values;
}

PictureOptions RestorePictureOptions(const KeptOptions& kept) {
    PictureOptions options;
    ForEachKeptOption(options, [&kept](const char* key, auto& option, auto last) {
        const auto found = kept.find(key);
        if (found != kept.end() && found->second >= 0 && found->second <= static_cast<int>(last)) {
            option = static_cast<std::remove_reference_t<decltype(option)>>(found->second);
        }
    });
    return options;
}
