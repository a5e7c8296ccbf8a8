/*
 * Converts between sRGB components and linear light, with one exact formula each way. Two tables
 * are filled from those formulas on first use and then only read: one holds the 256 decoded
 * components, the other feeds the interpolating encoder.
 */
#include "convert/LinearLight.h"

#include <algorithm>
#include <cmath>

namespace {

double DecodeSrgb(double encoded) {
    // Near black the curve is a straight line: component 10 (0.0392) is divided by 12.92, while 11
    // (0.0431) takes the power.
    return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

} // namespace

const std::array<float, 256>& LinearFromSrgbTable() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int c = 0; c < 256; ++c) {
            t[static_cast<std::size_t>(c)] = static_cast<float>(DecodeSrgb(c / 255.0));
        }
        return t;
    }();
    return table;
}

double SrgbFromLinear(double linear) {
    const double l = std::clamp(linear, 0.0, 1.0);
    const double encoded = l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1.0 / 2.4) - 0.055;
    return 255.0 * encoded;
}

namespace {

constexpr int kEncodeSteps = 16384;

// Built on first use, so that a program that never asks for it does not build it at start.
const std::array<float, kEncodeSteps + 2>& EncodedTable() {
    static const std::array<float, kEncodeSteps + 2> table = [] {
        std::array<float, kEncodeSteps + 2> t{};
        for (int i = 0; i <= kEncodeSteps + 1; ++i) {
            t[static_cast<std::size_t>(i)] =
                static_cast<float>(SrgbFromLinear(static_cast<double>(i) / kEncodeSteps));
        }
        return t;
    }();
    return table;
}

} // namespace

float SrgbFromLinearQuick(float linear) {
    const std::array<float, kEncodeSteps + 2>& encoded = EncodedTable();
    // Linear 0.50002 gives about 8192.33: entry 8192 plus a third of the step to entry 8193.
    const float at = std::clamp(linear, 0.0f, 1.0f) * kEncodeSteps;
    const int i = static_cast<int>(at);
    const float f = at - static_cast<float>(i);
    const auto n = static_cast<std::size_t>(i);
    return encoded[n] + f * (encoded[n + 1] - encoded[n]);
}

int SrgbByteFromLinear(double linear) {
    return static_cast<int>(std::lround(SrgbFromLinear(linear)));
}
