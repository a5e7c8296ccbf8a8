/*
 * Computes the CIEDE2000 difference of Lab colours in two ways: CieDe2000 takes one pair in double
 * precision with real angles, and a float path takes kLabLanes pairs at once without angles. On
 * the float path LabOne and LabLanes are prepared beforehand, LanesOf brings them into registers,
 * DifferenceOfLanes does the arithmetic and Finish copies the result out. Lanes with opposite hues
 * are marked on the way and redone by CieDe2000, so the prepared colours also keep their exact
 * Lab. Both paths spell out the same formula, and a change to one belongs in the other.
 */
#include "convert/CieDe2000.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#if defined(__SSE__)
#include <immintrin.h>
#endif

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;
constexpr double k25To7 = 6103515625.0; // 25^7

double Pow7(double x) {
    const double x2 = x * x;
    return x2 * x2 * x2 * x;
}

} // namespace

double CieDe2000(const Lab& one, const Lab& two) {
    const double c1 = std::hypot(one.a, one.b);
    const double c2 = std::hypot(two.a, two.b);
    const double meanC7 = Pow7((c1 + c2) / 2.0);
    // Falls from 0.5 without chroma towards 0 at high chroma; at a mean of 25 the ratio is 1/2 and
    // g about 0.146. It stretches only a, so chroma and hue below must come from a1 and a2.
    const double g = 0.5 * (1.0 - std::sqrt(meanC7 / (meanC7 + k25To7)));
    const double a1 = (1.0 + g) * one.a;
    const double a2 = (1.0 + g) * two.a;
    const double cp1 = std::hypot(a1, one.b);
    const double cp2 = std::hypot(a2, two.b);
    // Hues in degrees, 0..360; a colour without chroma has hue 0.
    auto hue = [](double b, double a) {
        // Settled before the call, since atan2 would answer 180 degrees for an a of negative zero.
        if (a == 0.0 && b == 0.0) {
            return 0.0;
        }
        const double h = std::atan2(b, a) / kDegree;
        return h < 0.0 ? h + 360.0 : h;
    };
    const double h1 = hue(one.b, a1);
    const double h2 = hue(two.b, a2);

    const double dL = two.L - one.L;
    const double dC = cp2 - cp1;
    const double chromaProduct = cp1 * cp2;
    double dh = 0.0;
    if (chromaProduct != 0.0) {
        dh = h2 - h1;
        // The shorter way round: from hue 350 to 10 the plain difference is -340, which becomes
        // 20.
        if (dh > 180.0) {
            dh -= 360.0;
        } else if (dh < -180.0) {
            dh += 360.0;
        }
    }
    const double dH = 2.0 * std::sqrt(chromaProduct) * std::sin(dh * kDegree / 2.0);

    const double meanL = (one.L + two.L) / 2.0;
    const double meanCp = (cp1 + cp2) / 2.0;
    // With a grey colour the sum stays unhalved: the grey's hue is 0, so the sum is the other's
    // hue.
    double meanH = h1 + h2;
    if (chromaProduct != 0.0) {
        if (std::fabs(h1 - h2) <= 180.0) {
            meanH /= 2.0;
        } else {
            // The shorter arc crosses 0, where half the sum points the wrong way: 10 and 300 would
            // give 155, while adding 360 first gives 335.
            meanH = meanH < 360.0 ? (meanH + 360.0) / 2.0 : (meanH - 360.0) / 2.0;
        }
    }
    const double t = 1.0 - 0.17 * std::cos((meanH - 30.0) * kDegree) +
                     0.24 * std::cos(2.0 * meanH * kDegree) + 0.32 * std::cos((3.0 * meanH + 6.0) * kDegree) -
                     0.20 * std::cos((4.0 * meanH - 63.0) * kDegree);
    const double lightOffset = (meanL - 50.0) * (meanL - 50.0);
    // Is 1 at a mean lightness of 50 and grows to both sides, to about 1.75 at 0 or 100, so the
    // same step counts most in the middle.
    const double sL = 1.0 + 0.015 * lightOffset / std::sqrt(20.0 + lightOffset);
    const double sC = 1.0 + 0.045 * meanCp;
    const double sH = 1.0 + 0.015 * meanCp * t;
    const double hueOffset = (meanH - 275.0) / 25.0;
    // 30 degrees at hue 275, falling off fast: 25 degrees away about 11 are left.
    const double dTheta = 30.0 * std::exp(-hueOffset * hueOffset);
    const double meanCp7 = Pow7(meanCp);
    const double rC = 2.0 * std::sqrt(meanCp7 / (meanCp7 + k25To7));
    const double rT = -std::sin(2.0 * dTheta * kDegree) * rC;
    const double l = dL / sL;
    const double c = dC / sC;
    const double h = dH / sH;
    // rC stays below 2 and the sine in rT at or below sin 60, so rT lies between -1.74 and 0.
    // While it is smaller than 2 in size, c * c + h * h outweighs the mixed term and the root gets
    // nothing negative.
    return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

namespace {

// All lanes side by side, four at a time in SSE registers (GCC and Clang vector extensions): the
// four streams of a whole palette interleave, where one alone would wait on its own square roots.
typedef float Float4 __attribute__((vector_size(16)));
typedef int Int4 __attribute__((vector_size(16)));
// Lane 6 sits in part 1 at place 2.
constexpr int kParts = kLabLanes / 4;
// Load and Finish copy whole parts, so lanes beyond the last full part would be lost.
static_assert(kLabLanes % 4 == 0);

// The outcome of a comparison: -1, all bits set, in a lane where it holds, and 0 elsewhere. The
// bitwise & and ~ work as logical ones only because of this.
struct Ints {
    std::array<Int4, kParts> part;
    int operator[](int lane) const { return part[static_cast<std::size_t>(lane / 4)][lane % 4]; }
};

struct Floats {
    std::array<Float4, kParts> part;
    // Leaves the lanes unset; the code that makes one this way fills each part before reading it.
    Floats() = default;
    Floats(float value) { // implicit: a scalar stands for all lanes, as in the formulas
#pragma GCC unroll 4
        for (Float4& p : part) {
            p = Float4{value, value, value, value};
        }
    }
    float operator[](int lane) const {
        return part[static_cast<std::size_t>(lane / 4)][lane % 4];
    }
    void Set(int lane, float value) {
        part[static_cast<std::size_t>(lane / 4)][lane % 4] = value;
    }
};

// Op applied part by part to two operands of the same kind, into a result of kind Result.
template <typename Result, typename Operand, typename Op>
[[gnu::always_inline]] inline Result Lanewise(const Operand& x, const Operand& y, Op op) {
    Result r;
#pragma GCC unroll 4
    for (std::size_t i = 0; i < kParts; ++i) {
        r.part[i] = op(x.part[i], y.part[i]);
    }
    return r;
}

[[gnu::always_inline]] inline Floats operator+(const Floats& x, const Floats& y) {
    return Lanewise<Floats>(x, y, [](Float4 a, Float4 b) { return a + b; });
}
[[gnu::always_inline]] inline Floats operator-(const Floats& x, const Floats& y) {
    return Lanewise<Floats>(x, y, [](Float4 a, Float4 b) { return a - b; });
}
[[gnu::always_inline]] inline Floats operator*(const Floats& x, const Floats& y) {
    return Lanewise<Floats>(x, y, [](Float4 a, Float4 b) { return a * b; });
}
[[gnu::always_inline]] inline Floats operator/(const Floats& x, const Floats& y) {
    return Lanewise<Floats>(x, y, [](Float4 a, Float4 b) { return a / b; });
}
// Lanewise wants two operands, so the same one goes in twice and the second is ignored.
[[gnu::always_inline]] inline Floats operator-(const Floats& x) {
    return Lanewise<Floats>(x, x, [](Float4 a, Float4) { return -a; });
}
[[gnu::always_inline]] inline Ints operator<(const Floats& x, const Floats& y) {
    return Lanewise<Ints>(x, y, [](Float4 a, Float4 b) { return a < b; });
}
[[gnu::always_inline]] inline Ints operator>(const Floats& x, const Floats& y) {
    return Lanewise<Ints>(x, y, [](Float4 a, Float4 b) { return a > b; });
}
[[gnu::always_inline]] inline Ints operator<=(const Floats& x, const Floats& y) {
    return Lanewise<Ints>(x, y, [](Float4 a, Float4 b) { return a <= b; });
}
[[gnu::always_inline]] inline Ints operator>=(const Floats& x, const Floats& y) {
    return Lanewise<Ints>(x, y, [](Float4 a, Float4 b) { return a >= b; });
}
[[gnu::always_inline]] inline Ints operator==(const Floats& x, const Floats& y) {
    return Lanewise<Ints>(x, y, [](Float4 a, Float4 b) { return a == b; });
}
[[gnu::always_inline]] inline Ints operator&(const Ints& x, const Ints& y) {
    return Lanewise<Ints>(x, y, [](Int4 a, Int4 b) { return a & b; });
}
[[gnu::always_inline]] inline Ints operator~(const Ints& x) {
    return Lanewise<Ints>(x, x, [](Int4 a, Int4) { return ~a; });
}

// A negative lane gives NaN, so an argument that rounding may push below 0 has to be clamped
// first.
[[gnu::always_inline]] inline Floats Sqrt(const Floats& x) {
    Floats r;
#pragma GCC unroll 4
    for (std::size_t i = 0; i < kParts; ++i) {
#if defined(__SSE__)
        r.part[i] = _mm_sqrt_ps(x.part[i]);
#else
        for (int lane = 0; lane < 4; ++lane) {
            r.part[i][lane] = std::sqrt(x.part[i][lane]);
        }
#endif
    }
    return r;
}
// Both sides are worked out for all lanes before the choice. A root or division that is valid only
// in some lanes therefore needs its own argument replaced beforehand, as DifferenceOfLanes does.
[[gnu::always_inline]] inline Floats Select(const Ints& mask, const Floats& yes, const Floats& no) {
    Floats r;
#pragma GCC unroll 4
    for (std::size_t i = 0; i < kParts; ++i) {
        r.part[i] = mask.part[i] ? yes.part[i] : no.part[i];
    }
    return r;
}
[[gnu::always_inline]] inline Floats Splat(float value) {
    return Floats(value);
}

// sin(2 dTheta) as a function of cos(meanH - 275 degrees), on a fine grid from kRotationLow to 1.
// The exponent is a function of the squared angle, which is smooth in its cosine; below the grid
// (more than about 100 degrees off) the term is under 1e-6 and taken as 0.
constexpr int kRotationSteps = 8192;
constexpr double kRotationLow = -0.2;

// Entry i belongs to cosine -0.2 + 1.2 * i / 8192, so entry 4096 is for 0.4. One more entry
// follows the one for cosine 1 and repeats it, because At reads the right-hand neighbour even at
// the top.
struct RotationTable {
    std::array<float, kRotationSteps + 2> values{};
    RotationTable() {
        for (int i = 0; i <= kRotationSteps + 1; ++i) {
            const double cosine = std::min(1.0, kRotationLow + (1.0 - kRotationLow) * i / kRotationSteps);
            // The distance from hue 275 in units of 25 degrees, like hueOffset in CieDe2000. The
            // cosine loses its sign, which the square would drop anyway.
            const double offset = std::acos(cosine) / kDegree / 25.0;
            const double dTheta = 30.0 * std::exp(-offset * offset);
            values[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(2.0 * dTheta * kDegree));
        }
    }
    [[gnu::always_inline]] Floats At(const Floats& cosine) const {
        constexpr float kScale = static_cast<float>(kRotationSteps / (1.0 - kRotationLow));
        // Cosine 0.4 lands on 0.6 * 6826.67, about 4096. Rounding can push a cosine slightly past
        // 1; the clamps keep the index inside the table.
        Floats at = (cosine - static_cast<float>(kRotationLow)) * kScale;
        at = Select(at < 0.0f, Splat(0.0f), at);
        at = Select(at > static_cast<float>(kRotationSteps), Splat(static_cast<float>(kRotationSteps)), at);
        Floats result;
        for (int lane = 0; lane < kLabLanes; ++lane) {
            // The clamp has ruled out negative positions, so the cast rounds down and f is the
            // share of the way to the next entry.
            const int i = static_cast<int>(at[lane]);
            const float f = at[lane] - static_cast<float>(i);
            const auto n = static_cast<std::size_t>(i);
            result.Set(lane, values[n] + f * (values[n + 1] - values[n]));
        }
        return Select(cosine <= static_cast<float>(kRotationLow), Splat(0.0f), result);
    }
};

// Built on first use, as the other tables are, so that a program that never compares colours
// perceptually does not build it at start.
const RotationTable& Rotation() {
    // The language runs this construction once, even when several threads arrive together.
    static const RotationTable table;
    return table;
}

// The formula's fixed angles as cosines and sines, with which cos(h - 275) and its like become
// sums of products. The sine of 30 degrees is written as 0.5 where it is used.
const float kCos275 = static_cast<float>(std::cos(275.0 * kDegree));
const float kSin275 = static_cast<float>(std::sin(275.0 * kDegree));
const float kCos30 = static_cast<float>(std::cos(30.0 * kDegree));
const float kCos6 = static_cast<float>(std::cos(6.0 * kDegree));
const float kSin6 = static_cast<float>(std::sin(6.0 * kDegree));
const float kCos63 = static_cast<float>(std::cos(63.0 * kDegree));
const float kSin63 = static_cast<float>(std::sin(63.0 * kDegree));
constexpr float k25To7f = 6103515625.0f;

[[gnu::always_inline]] inline Floats Pow7(Floats x) {
    const Floats x2 = x * x;
    return x2 * x2 * x2 * x;
}

} // namespace

// Padded lanes still run through the whole formula, where sL shrinks their distance: against an L
// of 50 the mean is 5025 and sL about 75.6, so 9950 becomes about 132.
LabLanes LabLanes::Of(const Lab* colors, int count) {
    LabLanes four;
    for (int lane = 0; lane < kLabLanes; ++lane) {
        // Missing colours are far beyond any real one, so they never come nearest.
        const Lab lab = lane < count ? colors[lane] : Lab{1e4, 0.0, 0.0};
        four.L[lane] = static_cast<float>(lab.L);
        four.a[lane] = static_cast<float>(lab.a);
        four.b[lane] = static_cast<float>(lab.b);
        // Depends on this colour alone, so it is taken once here, in double before narrowing, and
        // not in each comparison.
        four.chroma[lane] = static_cast<float>(std::sqrt(lab.a * lab.a + lab.b * lab.b));
        four.exact[lane] = lab;
    }
    return four;
}

LabOne LabOne::Of(const Lab& lab) {
    return {lab, static_cast<float>(lab.L), static_cast<float>(lab.a), static_cast<float>(lab.b),
            static_cast<float>(std::sqrt(lab.a * lab.a + lab.b * lab.b))};
}

namespace {

[[gnu::always_inline]] inline Floats Load(const std::array<float, kLabLanes>& values) {
    Floats v;
    // Copied because a plain float array need not have the 16-byte alignment of the registers.
    std::memcpy(v.part.data(), values.data(), sizeof v.part);
    return v;
}

// The common shape for both overloads of LanesOf: a set of colours, or one colour repeated in each
// lane. DifferenceOfLanes thus needs only one body.
struct Lanes {
    Floats L, a, b, chroma;
};

Lanes LanesOf(const LabLanes& four) {
    return {Load(four.L), Load(four.a), Load(four.b), Load(four.chroma)};
}

Lanes LanesOf(const LabOne& one) {
    return {Splat(one.L), Splat(one.a), Splat(one.b), Splat(one.chroma)};
}

// CIEDE2000 lane by lane; lanes whose hues are opposite are marked in `opposite`.
[[gnu::always_inline]] inline Floats DifferenceOfLanes(const Lanes& first, const Lanes& second,
                                                       Ints& opposite) {
    const Floats L1 = first.L;
    const Floats b1 = first.b;
    const Floats c1ab = first.chroma;
    const Floats L2 = second.L;
    const Floats a2in = second.a;
    const Floats b2 = second.b;
    const Floats c2ab = second.chroma;
    const Floats meanC7 = Pow7((c1ab + c2ab) * 0.5f);
    // Already includes the 1 that CieDe2000 adds to its g later.
    const Floats g = 1.0f + 0.5f * (1.0f - Sqrt(meanC7 / (meanC7 + k25To7f)));
    const Floats a1 = g * first.a;
    const Floats a2 = g * a2in;
    const Floats cp1 = Sqrt(a1 * a1 + b1 * b1);
    const Floats cp2 = Sqrt(a2 * a2 + b2 * b2);
    const Floats product = cp1 * cp2;
    // True when either colour has no chroma, which leaves no hue difference to measure.
    const Ints grey = product == 0.0f;

    // 2 sqrt(C1 C2) sin(dh / 2), without angles: from the cross product where the hues lie within a
    // right angle (no cancellation there), from 2 (C1 C2 - a1 a2 - b1 b2) where they lie further.
    const Floats dot = a1 * a2 + b1 * b2;
    // With dh the angle from the first hue to the second, dot is C1 C2 cos(dh) and cross is C1 C2
    // sin(dh), so cross carries the sign of dh.
    const Floats cross = a1 * b2 - a2 * b1;
    // This is C1 C2 cos^2(dh / 2), and cross divided by its root is the term wanted. Two chromas
    // of 10 at a right angle give dot 0, cross 100 and nearHalf 50; 100 / 7.07 is 14.14, the same
    // as 20 sin(45 degrees).
    const Floats nearHalf = (product + dot) * 0.5f;
    // The 1 only prevents a division by 0: lanes without a positive nearHalf are grey or take the
    // far form.
    const Floats fromCross = cross / Sqrt(Select(nearHalf > 0.0f, nearHalf, Splat(1.0f)));
    // Rounding can leave product just below dot for nearly equal hues, and the root would be NaN
    // without the 0. The root also loses the sign, which cross gives back.
    Floats far = Sqrt(Select(2.0f * (product - dot) > 0.0f, 2.0f * (product - dot), Splat(0.0f)));
    far = Select(cross < 0.0f, -far, far);
    Floats dH = Select(dot >= 0.0f, fromCross, far);
    dH = Select(grey, Splat(0.0f), dH);

    // The mean hue: the bisector of the shorter arc, the sum of the unit vectors; with a grey colour
    // the other's hue; with two, hue 0.
    Floats wx = Select(grey, a1 + a2, a1 * cp2 + a2 * cp1);
    // Each vector is scaled by the other's chroma, so both have length C1 C2 and the stronger
    // colour does not pull the mean hue towards itself.
    Floats wy = Select(grey, b1 + b2, b1 * cp2 + b2 * cp1);
    // Two greys sum to the zero vector; without the 1 put into wx the length would be 0 and its
    // inverse infinite.
    const Ints none = (wx == 0.0f) & (wy == 0.0f) & grey;
    wx = Select(none, Splat(1.0f), wx);
    const Floats length2 = wx * wx + wy * wy;
    // length2 is (C1 C2)^2 times 4 cos^2(dh / 2), so the limit catches hues within about 0.0006
    // degrees of opposite. Scaling by product keeps that angle the same for weak and strong
    // colours.
    opposite = (length2 <= 1e-10f * product * product) & ~grey;
    // Marked lanes divide by 1 and go on with a meaningless hue; Finish replaces their result.
    const Floats inverse = 1.0f / Sqrt(Select(opposite, Splat(1.0f), length2));
    const Floats c = wx * inverse;
    const Floats s = wy * inverse;
    // c and s are the cosine and sine of the mean hue; the multiple angles follow from them by the
    // usual identities, without a cosine call per lane.
    const Floats cos2 = c * c - s * s;
    const Floats sin2 = 2.0f * c * s;
    const Floats cos3 = c * (4.0f * c * c - 3.0f);
    const Floats sin3 = s * (3.0f - 4.0f * s * s);
    const Floats cos4 = cos2 * cos2 - sin2 * sin2;
    const Floats sin4 = 2.0f * cos2 * sin2;
    // The shifted angles are split by the addition rules: cos(3h + 6) takes a minus between its
    // products, cos(4h - 63) a plus.
    const Floats t = 1.0f - 0.17f * (c * kCos30 + s * 0.5f) + 0.24f * cos2 +
                     0.32f * (cos3 * kCos6 - sin3 * kSin6) - 0.20f * (cos4 * kCos63 + sin4 * kSin63);

    const Floats meanCp = (cp1 + cp2) * 0.5f;
    const Floats meanL = (L1 + L2) * 0.5f;
    const Floats lightOffset = (meanL - 50.0f) * (meanL - 50.0f);
    const Floats sL = 1.0f + 0.015f * lightOffset / Sqrt(20.0f + lightOffset);
    const Floats sC = 1.0f + 0.045f * meanCp;
    const Floats sH = 1.0f + 0.015f * meanCp * t;
    const Floats meanCp7 = Pow7(meanCp);
    const Floats rC = 2.0f * Sqrt(meanCp7 / (meanCp7 + k25To7f));
    // The sum in the brackets is cos(meanH - 275), the value the table is indexed by.
    const Floats rT = -Rotation().At(c * kCos275 + s * kSin275) * rC;
    const Floats l = (L2 - L1) / sL;
    const Floats dc = (cp2 - cp1) / sC;
    const Floats h = dH / sH;
    return Sqrt(l * l + dc * dc + h * h + rT * dc * h);
}

template <typename First>
LaneValues Finish(const Floats& result, const Ints& opposite, First first,
                  const std::array<Lab, kLabLanes>& second) {
    LaneValues out;
    // Opposite lanes are copied too and overwritten below.
    std::memcpy(out.data(), result.part.data(), sizeof result.part);
    for (int lane = 0; lane < kLabLanes; ++lane) {
        if (opposite[lane]) {
            // Opposite hues: the vectors leave the bisector open; the published rule decides.
            const auto n = static_cast<std::size_t>(lane);
            // For hues 0 and 180 the scalar rule takes plain half the sum, 90, where the two unit
            // vectors cancel out.
            out[n] = static_cast<float>(CieDe2000(first(n), second[n]));
        }
    }
    return out;
}

} // namespace

LaneValues CieDe2000ToLanes(const LabOne& one, const LabLanes& four) {
    Ints opposite;
    const Floats result = DifferenceOfLanes(LanesOf(one), LanesOf(four), opposite);
    // The same exact colour answers for each lane, so the callable ignores its index.
    return Finish(
        result, opposite, [&](std::size_t) { return one.exact; }, four.exact);
}

// Lane n of the first set is measured against lane n of the second; no other pairs are formed.
LaneValues CieDe2000OfPairs(const LabLanes& first, const LabLanes& second) {
    Ints opposite;
    const Floats result = DifferenceOfLanes(LanesOf(first), LanesOf(second), opposite);
    return Finish(
        result, opposite, [&](std::size_t n) { return first.exact[n]; }, second.exact);
}

// The padded lanes are left out by count, which must not exceed kLabLanes. The strict comparison
// keeps the lowest lane on a tie, and a count of 0 returns NearestColor as it is built by default.
NearestColor NearestOf(const LabOne& one, const LabLanes& colors, int count) {
    NearestColor nearest;
    const LaneValues d = CieDe2000ToLanes(one, colors);
    for (int lane = 0; lane < count; ++lane) {
        if (d[static_cast<std::size_t>(lane)] < nearest.deltaE) {
            nearest = {lane, d[static_cast<std::size_t>(lane)]};
        }
    }
    return nearest;
}
