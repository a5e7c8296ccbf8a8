#include "convert/Conversion.h"

#include "convert/PaletteRanking.h"
#include "palette/ColorArithmetic.h"

#include <cmath>

namespace {

// Nearest and second-nearest usable colour of one palette for one picture colour.
struct NearestTwo {
    double d1 = kNoColorDistance;
    int k1 = 0;
    double d2 = kNoColorDistance;
    int k2 = 0;
};

NearestTwo FindNearestTwo(const Module1& module, const Rgb& cell, int palette) {
    NearestTwo n;
    for (int k = 1; k <= 15; ++k) {
        if (module.ColorValid(k, palette) != -1) {
            continue;
        }
        const double d = RgbDistance(cell.red, cell.green, cell.blue, module.PaletteRed(k, palette),
                                     module.PaletteGreen(k, palette), module.PaletteBlue(k, palette));
        if (d < n.d1) {
            n.d2 = n.d1;
            n.k2 = n.k1;
            n.d1 = d;
            n.k1 = k;
        } else if (d < n.d2) {
            n.d2 = d;
            n.k2 = k;
        }
    }
    return n;
}

// Runs `choose` for every cell of every palette; it sets the cell's index and returns the distance
// of the colour chosen. Then scores, paints and ranks.
template <typename Choose>
void ConvertAll(const Module1& module, MainWindowModel& main, const PaletteDone& paletteDone, Choose choose) {
    for (int p = 1; p <= 16; ++p) {
        double sum = 0.0;
        Surface& preview = main.Preview(p);
        for (int r = 1; r <= 32; ++r) {
            for (int c = 1; c <= 32; ++c) {
                const Rgb cell = SplitColor(main.Original.Pixel(c - 1, r - 1));
                std::int16_t& index = main.Converted(r, c, p);
                const double distance = choose(FindNearestTwo(module, cell, p), index);
                sum += distance * distance;
                preview.SetPixel(c - 1, r - 1, module.PaletteColors(index, p));
            }
        }
        main.PaletteError(p) = std::sqrt(sum);
        if (paletteDone) {
            paletteDone(p);
        }
    }
    main.HasPaletteError = true;
    main.BestText = BestPaletteMessage(RankPalettes(main.PaletteError));
}

} // namespace

void ConvertClosest(const Module1& module, MainWindowModel& main, const PaletteDone& paletteDone) {
    // With no usable colour the cell keeps its index and adds 500 squared.
    ConvertAll(module, main, paletteDone, [](const NearestTwo& n, std::int16_t& index) {
        if (n.k1 != 0) {
            index = static_cast<std::int16_t>(n.k1);
        }
        return n.d1;
    });
}

void ConvertSpeckled(Module1& module, MainWindowModel& main, const PaletteDone& paletteDone) {
    ConvertAll(module, main, paletteDone, [&module](const NearestTwo& n, std::int16_t& index) {
        const double u = module.Rnd();
        if (n.k1 == 0) {
            return n.d1; // no usable colour: keep the index, add 500 squared
        }
        if (n.k2 == 0) {
            index = static_cast<std::int16_t>(n.k1); // one usable colour: it is the only choice
            return n.d1;
        }
        const double p1 = std::pow(n.d1, 5);
        const double p2 = std::pow(n.d2, 5);
        if ((p1 + p2) * u > p1) {
            index = static_cast<std::int16_t>(n.k1);
            return n.d1;
        }
        index = static_cast<std::int16_t>(n.k2);
        return n.d2;
    });
}
