#include "convert/CieLab.h"

#include <array>
#include <cmath>
#include <lcms2.h>
#include <stdexcept>
#include <vector>

namespace {

constexpr cmsCIExyY kD65xyY = {0.3127, 0.3290, 1.0};

// One transform for the whole run; Little CMS transforms may be shared for reading.
class SrgbToXyz {
public:
    SrgbToXyz() {
        cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        cmsHPROFILE xyz = cmsCreateXYZProfile();
        // No optimisation: the exact curves and matrix, not an interpolated table.
        transform_ = cmsCreateTransform(srgb, TYPE_RGB_8, xyz, TYPE_XYZ_DBL, INTENT_RELATIVE_COLORIMETRIC,
                                        cmsFLAGS_NOOPTIMIZE | cmsFLAGS_NOCACHE);
        cmsCloseProfile(srgb);
        cmsCloseProfile(xyz);
        if (transform_ == nullptr) {
            throw std::runtime_error("Little CMS could not build the sRGB transform.");
        }
        cmsxyY2XYZ(&white_, &kD65xyY);
        // The D50 to D65 adaptation is linear: its matrix from the images of the unit vectors.
        const cmsCIEXYZ units[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        for (int i = 0; i < 3; ++i) {
            cmsAdaptToIlluminant(&columns_[static_cast<std::size_t>(i)], cmsD50_XYZ(), &white_, &units[i]);
        }
    }
    ~SrgbToXyz() { cmsDeleteTransform(transform_); }
    SrgbToXyz(const SrgbToXyz&) = delete;
    SrgbToXyz& operator=(const SrgbToXyz&) = delete;

    void Convert(const Rgb* colors, Lab* labs, std::size_t count) const {
        std::vector<std::uint8_t> bytes(count * 3);
        for (std::size_t i = 0; i < count; ++i) {
            bytes[3 * i] = static_cast<std::uint8_t>(colors[i].red);
            bytes[3 * i + 1] = static_cast<std::uint8_t>(colors[i].green);
            bytes[3 * i + 2] = static_cast<std::uint8_t>(colors[i].blue);
        }
        std::vector<cmsCIEXYZ> d50(count);
        cmsDoTransform(transform_, bytes.data(), d50.data(), static_cast<cmsUInt32Number>(count));
        for (std::size_t i = 0; i < count; ++i) {
            const cmsCIEXYZ& p = d50[i];
            const cmsCIEXYZ d65 = {
                columns_[0].X * p.X + columns_[1].X * p.Y + columns_[2].X * p.Z,
                columns_[0].Y * p.X + columns_[1].Y * p.Y + columns_[2].Y * p.Z,
                columns_[0].Z * p.X + columns_[1].Z * p.Y + columns_[2].Z * p.Z,
            };
            cmsCIELab lab;
            cmsXYZ2Lab(&white_, &lab, &d65);
            labs[i] = {lab.L, lab.a, lab.b};
        }
    }

private:
    cmsHTRANSFORM transform_ = nullptr;
    cmsCIEXYZ white_{};
    std::array<cmsCIEXYZ, 3> columns_{};
};

const SrgbToXyz& Transform() {
    static const SrgbToXyz transform;
    return transform;
}

double LabF(double t) {
    constexpr double kEpsilon = 216.0 / 24389.0;
    constexpr double kKappa = 24389.0 / 27.0;
    return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0;
}

// LabF on a fine grid over 0..kLabFHigh (linear light of sRGB colours stays below 1.09 after the
// white's scaling), with linear interpolation: the cube root is smooth above the knee, and below it
// LabF is a straight line, so the table is within 1e-6 of the formula.
constexpr int kLabFSteps = 16384;
constexpr double kLabFHigh = 1.125;

// Built on first use, so that a program that never asks for it does not build it at start.
const std::array<double, kLabFSteps + 2>& LabFTable() {
    static const std::array<double, kLabFSteps + 2> table = [] {
        std::array<double, kLabFSteps + 2> t{};
        for (int i = 0; i <= kLabFSteps + 1; ++i) {
            t[static_cast<std::size_t>(i)] = LabF(kLabFHigh * i / kLabFSteps);
        }
        return t;
    }();
    return table;
}

double QuickLabF(double t) {
    const double at = t * (kLabFSteps / kLabFHigh);
    if (at < 0.0 || at >= kLabFSteps) {
        return LabF(t);
    }
    const int i = static_cast<int>(at);
    const double f = at - i;
    const auto n = static_cast<std::size_t>(i);
    const std::array<double, kLabFSteps + 2>& table = LabFTable();
    return table[n] + f * (table[n + 1] - table[n]);
}

} // namespace

void LabFromSrgb(const Rgb* colors, Lab* labs, std::size_t count) {
    Transform().Convert(colors, labs, count);
}

Lab LabFromSrgb(const Rgb& color) {
    Lab lab;
    LabFromSrgb(&color, &lab, 1);
    return lab;
}

Lab LabFromLinear(double red, double green, double blue) {
    // The sRGB primaries under D65, and the D65 white (x 0.3127, y 0.3290).
    const double x = 0.4124564 * red + 0.3575761 * green + 0.1804375 * blue;
    const double y = 0.2126729 * red + 0.7151522 * green + 0.0721750 * blue;
    const double z = 0.0193339 * red + 0.1191920 * green + 0.9503041 * blue;
    const double fx = QuickLabF(x / 0.95047);
    const double fy = QuickLabF(y);
    const double fz = QuickLabF(z / 1.08883);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}
