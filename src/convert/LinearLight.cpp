#include "convert/LinearLight.h"

#include <algorithm>
#include <cmath>

namespace {

double DecodeSrgb(double encoded) {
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

int SrgbByteFromLinear(double linear) {
    return static_cast<int>(std::lround(SrgbFromLinear(linear)));
}
