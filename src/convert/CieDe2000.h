#pragma once
// The CIEDE2000 colour difference (kL = kC = kH = 1).

#include "convert/CieLab.h"

#include <array>

// The formulas as published, angles in degrees: the reference the fast form is held to.
double CieDe2000(const Lab& one, const Lab& two);

// One colour in single precision with its chroma, to compare with many.
struct LabOne {
    Lab exact;
    float L = 0.0f, a = 0.0f, b = 0.0f, chroma = 0.0f;
    static LabOne Of(const Lab& lab);
};

// Up to 16 colours (a palette's worth) side by side, for comparing one colour with many at once.
inline constexpr int kLabLanes = 16;
using LaneValues = std::array<float, kLabLanes>;
struct LabLanes {
    std::array<float, kLabLanes> L{}, a{}, b{}, chroma{};
    std::array<Lab, kLabLanes> exact{};
    // Lanes past `count` hold a colour farther from every real one than any real pair.
    static LabLanes Of(const Lab* colors, int count);
};

// CIEDE2000 from `one` to each lane, in single precision and without trigonometric calls:
// the hue mean and difference from the vectors themselves, the rotation term from a fine table of
// the mean hue's cosine. Within 1e-3 of CieDe2000 (2e-5 of the difference for large ones), except
// within a degree of opposite hues (colours far apart), where the formula itself jumps.
LaneValues CieDe2000ToLanes(const LabOne& one, const LabLanes& four);

// The same for pairs, lane by lane.
LaneValues CieDe2000OfPairs(const LabLanes& first, const LabLanes& second);

struct NearestColor {
    int position = -1; // among the colours compared, -1 for none
    float deltaE = 3.4e38f;
};

// Of the first `count` colours of `colors`, the one nearest to `one`; among equal differences the
// first.
NearestColor NearestOf(const LabOne& one, const LabLanes& colors, int count);
