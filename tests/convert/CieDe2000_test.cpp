/*
 * Checks the colour difference in layers, each resting on the one before. The scalar CieDe2000 is
 * held to published values and to Little CMS, and then serves as the reference for the
 * single-precision form that compares many colours at once. NearestOf is tested for which position
 * it returns, ties and empty input included. The last tests cover the sRGB curve and the Lab
 * conversions that supply colours to compare. The random tests use fixed seeds, so a failing pair
 * comes back on the next run.
 */
#include "convert/CieDe2000.h"
#include "convert/LinearLight.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <lcms2.h>
#include <random>

namespace {

// `expected` is rounded to 4 decimals, so a correct result may lie up to 0.00005 from it, which is
// the tolerance used with it.
struct Pair {
    Lab one;
    Lab two;
    double expected;
};

// The published test pairs of Sharma, Wu and Dalal (2005), with their differences to 4 decimals.
// They probe the hue mean and hue difference across 0/360 degrees, the chroma factor G near zero
// chroma, and the rotation term near 275 degrees.
constexpr Pair kPublishedPairs[] = {
    {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
    {{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
    {{50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412},
    {{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -1.1848, -84.8006}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -0.9009, -85.5211}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
    {{50.0000, -1.0000, 2.0000}, {50.0000, 0.0000, 0.0000}, 2.3669},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0010}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0012}, 7.2195},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0010, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 0.0000, -2.5000}, 4.3065},
    {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
    {{50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
    {{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
    {{50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2972, 0.0000}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 1.8634, 0.5757}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2592, 0.3350}, 1.0000},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
    {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
    {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
    {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
    {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

// The three 1.0 arguments are the weights of lightness, chroma and hue; the differences compared
// here are all for equal weights of 1.
double LittleCmsDeltaE(const Lab& one, const Lab& two) {
    const cmsCIELab a = {one.L, one.a, one.b};
    const cmsCIELab b = {two.L, two.a, two.b};
    return cmsCIE2000DeltaE(&a, &b, 1.0, 1.0, 1.0);
}

TEST(CieDe2000, GivesThePublishedDifferencesToFourDecimalsBothWaysRound) {
    // Counts from 1, so a failure message gives the pair's place in the table.
    int n = 1;
    for (const Pair& pair : kPublishedPairs) {
        EXPECT_NEAR(CieDe2000(pair.one, pair.two), pair.expected, 0.00005) << "pair " << n;
        // The difference must not depend on the order of its colours, yet the hue difference
        // changes sign when they are swapped, so a mistake in wrapping it can show in one order
        // only.
        EXPECT_NEAR(CieDe2000(pair.two, pair.one), pair.expected, 0.00005) << "pair " << n << " swapped";
        // The table as typed here, checked against the library as well.
        EXPECT_NEAR(LittleCmsDeltaE(pair.one, pair.two), pair.expected, 0.00005) << "pair " << n;
        ++n;
    }
}

TEST(CieDe2000, AgreesWithLittleCmsOnManyRandomPairs) {
    std::mt19937 random(2005);
    std::uniform_real_distribution<double> lightness(0.0, 100.0);
    std::uniform_real_distribution<double> axis(-110.0, 110.0);
    // Each component moves by at most 3, so a close colour's lightness can fall slightly outside 0
    // to 100; the formula has to agree there too.
    std::uniform_real_distribution<double> near(-3.0, 3.0);
    for (int i = 0; i < 100000; ++i) {
        const Lab one{lightness(random), axis(random), axis(random)};
        // Half the pairs close together, where the hue and chroma terms matter most.
        const Lab two = i % 2 == 0 ? Lab{lightness(random), axis(random), axis(random)}
                                   : Lab{one.L + near(random), one.a + near(random), one.b + near(random)};
        // Both sides work in double precision, so the tolerance leaves room for rounding only.
        // ASSERT ends the test at the first bad pair instead of reporting up to 100000.
        ASSERT_NEAR(CieDe2000(one, two), LittleCmsDeltaE(one, two), 1e-9)
            << "(" << one.L << ", " << one.a << ", " << one.b << ") to (" << two.L << ", " << two.a << ", "
            << two.b << ")";
    }
}

// The hue difference of the two colours after the chroma factor G, in degrees 0..180. At opposite
// hues the formula's mean hue jumps by 180 degrees, and within a degree of them the single-precision
// bisector loses digits; such colours lie far apart and never come nearest.
double PrimedHueGap(const Lab& one, const Lab& two) {
    // The mean chroma is taken from the unscaled a and b, because the factor below is itself
    // derived from it.
    const double mean = (std::hypot(one.a, one.b) + std::hypot(two.a, two.b)) / 2.0;
    const double m7 = std::pow(mean, 7.0);
    // Only a is stretched, which turns the hue: near grey the factor approaches 1.5, at a mean
    // chroma of 25 it is about 1.146, and for strong colours it nears 1.
    const double g = 1.0 + 0.5 * (1.0 - std::sqrt(m7 / (m7 + std::pow(25.0, 7.0))));
    const double gap =
        std::fabs(std::atan2(one.b, g * one.a) - std::atan2(two.b, g * two.a)) * 180.0 / 3.14159265358979;
    // Takes the short way round: hues of 170 and -170 degrees differ by 340, which becomes 20.
    return gap > 180.0 ? 360.0 - gap : gap;
}

// Two lane forms run on the same colours: one colour against many, and lane by lane pairs. They
// are compared with each other first, then with the scalar reference.
TEST(CieDe2000, TheSideBySideFormAgreesWithTheReference) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> lightness(0.0, 100.0);
    std::uniform_real_distribution<double> axis(-110.0, 110.0);
    std::uniform_real_distribution<double> near(-2.0, 2.0);
    int checked = 0;
    for (int i = 0; i < 12500; ++i) {
        const Lab one{lightness(random), axis(random), axis(random)};
        std::array<Lab, kLabLanes> many;
        for (std::size_t lane = 0; lane < many.size(); ++lane) {
            many[lane] = lane % 2 == 0
                             ? Lab{lightness(random), axis(random), axis(random)}
                             : Lab{one.L + near(random), one.a + near(random), one.b + near(random)};
        }
        // These two replace the random colours in their lanes, so each round includes a grey,
        // whose hue is undefined, and a colour with almost no hue difference.
        many[1] = {one.L + 3.0, 0.0, 0.0};                  // grey
        many[3] = {one.L, one.a * 0.5 + 0.01, one.b * 0.5}; // the same hue
        const LaneValues fast = CieDe2000ToLanes(LabOne::Of(one), LabLanes::Of(many.data(), kLabLanes));
        std::array<Lab, kLabLanes> ones;
        // Repeating the one colour in every lane makes the pair form compute the same comparisons
        // as the one-to-many form.
        ones.fill(one);
        const LaneValues pairs =
            CieDe2000OfPairs(LabLanes::Of(ones.data(), kLabLanes), LabLanes::Of(many.data(), kLabLanes));
        for (std::size_t lane = 0; lane < many.size(); ++lane) {
            // Exact equality, and ahead of the skip below, so the two forms must match even at
            // nearly opposite hues, where neither is held to the reference.
            ASSERT_EQ(fast[lane], pairs[lane]);
            if (std::fabs(PrimedHueGap(one, many[lane]) - 180.0) < 1.0) {
                continue;
            }
            const double reference = CieDe2000(one, many[lane]);
            // The absolute limit rules up to a difference of 50, where 2e-5 of it reaches 1e-3; at
            // 100 the limit is 0.002.
            ASSERT_NEAR(fast[lane], reference, std::max(1e-3, 2e-5 * reference))
                << "(" << one.L << ", " << one.a << ", " << one.b << ") to (" << many[lane].L << ", "
                << many[lane].a << ", " << many[lane].b << ")";
            ++checked;
        }
    }
    // Guards against the skip emptying the test: over 12500 rounds this demands more than 15.6
    // compared lanes a round on average.
    EXPECT_GT(checked, 195000);
    // Exactly opposite hues take the published rule.
    const Lab a{50.0, 20.0, 10.0};
    // Negating both a and b puts the hues exactly 180 degrees apart, a case the loop above skips.
    const Lab b{50.0, -20.0, -10.0};
    EXPECT_NEAR(CieDe2000ToLanes(LabOne::Of(a), LabLanes::Of(&b, 1))[0], CieDe2000(a, b), 1e-3);
}

// Positions 1 and 2 hold the same colour, so the first query ties at distance 0 and must give 1. A
// search that let a later equal value win would give 2.
TEST(CieDe2000, TheNearestOfManyIsTheFirstOfTheSmallest) {
    const Lab colors[] = {{10, 0, 0}, {50, 10, 10}, {50, 10, 10}, {90, 0, 0}, {50, 10, 11}, {52, 10, 10}};
    const LabLanes lanes = LabLanes::Of(colors, 6);
    EXPECT_EQ(NearestOf(LabOne::Of({50, 10, 10}), lanes, 6).position, 1);
    EXPECT_EQ(NearestOf(LabOne::Of({50, 10, 12}), lanes, 6).position, 4);
    EXPECT_EQ(NearestOf(LabOne::Of({95, 0, 0}), lanes, 6).position, 3);
    // The padding lanes past the count never win, and nothing to compare finds nothing.
    EXPECT_EQ(NearestOf(LabOne::Of({10000, 0, 0}), lanes, 6).position, 3);
    // The count alone decides what is searched: the lanes still hold six colours, but a count of 0
    // gives -1, which callers must not use as an index.
    EXPECT_EQ(NearestOf(LabOne::Of({50, 0, 0}), lanes, 0).position, -1);
}

TEST(LinearLight, DecodesAndEncodesTheSrgbCurve) {
    for (int c = 0; c < 256; ++c) {
        // Every byte must survive decoding and encoding, so a flat colour is not shifted by a trip
        // through linear light.
        ASSERT_EQ(SrgbByteFromLinear(LinearFromSrgb(c)), c);
    }
    EXPECT_NEAR(LinearFromSrgb(188), 0.5029, 1e-4);
    // The unrounded result is on the 0 to 255 scale; 187.516 rounds to 188, the byte for half of
    // full light.
    EXPECT_NEAR(SrgbFromLinear(0.5), 187.516, 1e-3);
    // Steps evenly through 0 to 1 with both ends included, which covers the steep dark part of the
    // curve as well as the rest.
    for (int i = 0; i <= 100000; ++i) {
        const float linear = static_cast<float>(i) / 100000.0f;
        ASSERT_NEAR(SrgbFromLinearQuick(linear), SrgbFromLinear(linear), 1e-3) << linear;
    }
    // Values outside 0 to 1 are clamped to the end bytes rather than wrapping round.
    EXPECT_EQ(SrgbByteFromLinear(-0.5), 0);
    EXPECT_EQ(SrgbByteFromLinear(1.5), 255);
}

TEST(CieLab, TheLinearLightFormulasAgreeWithLittleCmsOnEightBitColours) {
    // 255 is 17 times 15, so each component takes 18 values including both ends, 5832 colours in
    // all.
    for (int r = 0; r < 256; r += 15) {
        for (int g = 0; g < 256; g += 15) {
            for (int b = 0; b < 256; b += 15) {
                const Lab library = LabFromSrgb(Rgb{r, g, b});
                const Lab formula = LabFromLinear(LinearFromSrgb(r), LinearFromSrgb(g), LinearFromSrgb(b));
                // The two conversions are compared by colour difference, not component by
                // component, so one limit covers L, a and b together.
                ASSERT_LT(CieDe2000(library, formula), 0.01) << r << ", " << g << ", " << b;
            }
        }
    }
    const Lab white = LabFromSrgb(Rgb{255, 255, 255});
    // White is the reference point of Lab: lightness 100 and no colour. A mismatched white point
    // would show here as a nonzero a or b.
    EXPECT_NEAR(white.L, 100.0, 1e-4);
    EXPECT_NEAR(white.a, 0.0, 1e-4);
    EXPECT_NEAR(white.b, 0.0, 1e-4);
    // sRGB red under D65, as the colour-science references give it.
    const Lab red = LabFromSrgb(Rgb{255, 0, 0});
    EXPECT_NEAR(red.L, 53.24, 0.01);
    EXPECT_NEAR(red.a, 80.09, 0.01);
    EXPECT_NEAR(red.b, 67.20, 0.01);
}

} // namespace
