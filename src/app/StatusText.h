#pragma once
// The main window's status line: what the control under the pointer does, and what just happened.

#include "convert/PaletteRanking.h"

#include <string>
#include <string_view>

// The hint for a main-window control by its name ("picTureD0".."picTureD16", "cmdClosest"...);
// empty for a control that does nothing when clicked.
std::string PointerHint(std::string_view control);

enum class ConversionKind { Closest, SemiRandom };

// "Converted in all 16 palettes: best 5, then 8".
std::string ConversionDoneText(ConversionKind kind, const PaletteRank& rank);

// The same with the work of entering the best palette's pattern, its colour runs along the rows:
// "...: best 5, then 8 · 412 colour runs" (UTF-8).
std::string ConversionDoneText(ConversionKind kind, const PaletteRank& rank, int bestRuns);

// The picture just taken in looks like pixel art, and "Pixel art" is not chosen.
std::string PixelArtHintText();

// A picture was taken in from the file of that name.
std::string PictureOpenedText(std::string_view fileName);

// Where picture data came from that was not a file.
enum class PictureArrival { Pasted, Dropped, SampledAgain };

// The picture was pasted or dropped as picture data, or the held picture sampled again.
std::string PictureSampledText(PictureArrival arrival);

// What the status line says before any picture has been taken in.
std::string FirstStepText();

// Several files were handed in at once; only the first is taken.
std::string OnlyFirstFileText(int count);

// A recent picture chosen from the menu that is no longer there.
std::string RecentPictureGoneText(std::string_view path);

// The held picture had to be read again from its file (for other picture options, a square to
// choose on, a new sampling) and the file has gone: what happened, and that nothing changed.
std::string PictureFileGoneText(std::string_view path);
