#pragma once
// How long taking a picture file in is expected to take, from what its header says, so that the
// window can take a long one in on another thread and stay responsive meanwhile.

#include "convert/PictureFormats.h"

#include <cstdint>

// The longest intake the window still runs on its own thread: a pause any shorter is hardly seen.
inline constexpr double kLongIntakeMilliseconds = 150.0;

struct PictureHeader {
    PictureFormat format = PictureFormat::Other;
    std::uint64_t width = 0;
    std::uint64_t height = 0;
};

// The expected time of the intake in milliseconds on a desktop of today. `readsWholePicture` is
// true when the options read every pixel (a frame or area averaging) and false when the default
// stretch samples it, which a large JPEG decodes only in the rows it samples.
double ExpectedIntakeMilliseconds(const PictureHeader& header, bool readsWholePicture);

// Whether that is longer than kLongIntakeMilliseconds.
bool IntakeTakesLong(const PictureHeader& header, bool readsWholePicture);
