/*
 * Builds the sentences for the main window's status line and for the message about a vanished
 * picture file. Each function depends on its arguments alone and returns a new string, so calls
 * can come in any order. Pointer hints come from two sources: the numbered previews get a sentence
 * made from their number, and the other controls are looked up by exact name in a fixed table.
 */
#include "app/StatusText.h"

#include <charconv>
#include <optional>

namespace {

// The preview number of "picTureD1".."picTureD16".
std::optional<int> PreviewNumber(std::string_view control) {
    constexpr std::string_view kPrefix = "picTureD";
    if (!control.starts_with(kPrefix)) {
        return std::nullopt;
    }
    const std::string_view digits = control.substr(kPrefix.size());
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole rest of the name must be a number: "picTureD1x" stops early at the x, and a bare
    // "picTureD" has no digits. A minus sign or a large number still parses, so the caller checks
    // the range.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
        return std::nullopt;
    }
    return number;
}

struct Hint {
    std::string_view control;
    std::string_view text;
};

constexpr Hint kHints[] = {
    {"picTureD0", "Click to open a picture, right-click to paste one, middle-click to sample it again"},
    {"cmdClosest", "Convert the picture into all 16 palettes with the closest colours"},
    {"cmdClosestTwo", "Convert the picture into all 16 palettes with a speckled mix of two colours"},
    {"cmdShowACS", "Show the collection of saved patterns"},
    {"cmdShowPalette", "Show the palettes and choose which colours conversion may use"},
    {"cmdThanks", "Show the credits"},
    {"optStretch", "Small pictures are stretched to fill all 32 x 32 cells"},
    {"optCenter", "Small pictures keep their size, in the middle of a white pattern"},
};

} // namespace

std::string PointerHint(std::string_view control) {
    // "picTureD0" parses too, as 0, but fails the range check and goes on to the table, where it
    // has a hint of its own.
    if (const std::optional<int> p = PreviewNumber(control); p && *p >= 1 && *p <= 16) {
        return "Click to open palette " + std::to_string(*p) + " in the Design View, right-click to copy it";
    }
    for (const Hint& hint : kHints) {
        if (hint.control == control) {
            return std::string(hint.text);
        }
    }
    return {};
}

std::string ConversionDoneText(ConversionKind kind, const PaletteRank& rank) {
    const std::string how = kind == ConversionKind::SemiRandom ? "Converted semi-randomly" : "Converted";
    return how + " in all 16 palettes: best " + std::to_string(rank.best) + ", then " +
           std::to_string(rank.runnerUp);
}

// Extends the shorter text, so the two cannot drift apart in wording.
std::string ConversionDoneText(ConversionKind kind, const PaletteRank& rank, int bestRuns) {
    return ConversionDoneText(kind, rank) + " \u00B7 " + std::to_string(bestRuns) + " colour runs";
}

std::string PixelArtHintText() {
    return "This picture looks like pixel art: Picture \u25B8 Pixel art keeps every art pixel exact";
}

std::string PictureOpenedText(std::string_view fileName) {
    return "Opened " + std::string(fileName);
}

std::string PictureSampledText(PictureArrival arrival) {
    // Sampling again leaves the switch for the return below it, which gives the function a result
    // on every path.
    switch (arrival) {
    case PictureArrival::Pasted:
        return "Took the pasted picture in";
    case PictureArrival::Dropped:
        return "Took the dropped picture in";
    case PictureArrival::SampledAgain:
        break;
    }
    return "Sampled the picture again";
}

std::string FirstStepText() {
    return "Open (Ctrl+O), paste (Ctrl+V) or drop a picture to begin";
}

std::string OnlyFirstFileText(int count) {
    return std::to_string(count) + " files were dropped; only the first one is opened";
}

std::string PictureFileGoneText(std::string_view path) {
    return "The picture's file is no longer there, so the picture cannot be read again:\n" +
           std::string(path) + "\n\nThe picture, its options and the results shown are kept as they were.";
}

std::string RecentPictureGoneText(std::string_view path) {
    return std::string(path) + " is no longer there; it has been taken off the recent pictures";
}
