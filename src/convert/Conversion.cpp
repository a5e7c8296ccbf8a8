#include "convert/Conversion.h"

#include "convert/ErrorDiffusion.h"
#include "convert/PaletteRanking.h"
#include "convert/PerceptualMatching.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

constexpr int kCells = 32 * 32; // cell (r, c) at (r - 1) * 32 + (c - 1), as pixel (c - 1, r - 1)
using CellValues = std::array<float, kCells>;

// A cell's choice among a palette's colours is made on a key: 16 times the squared distance plus the
// colour index. Squared distances are integers below 2^18, so the key is exact in single precision.
// The square root is strictly increasing on these integers, so comparing keys orders colours as
// RgbDistance does, and among equal distances the lower index comes first, as the strict comparisons
// in index order give. The distance itself is sqrt(double(square)), bit for bit what RgbDistance
// returns.
constexpr int kNoColorSquare = 250000; // 500 squared: no usable colour
constexpr float kNoColorKey = kNoColorSquare * 16.0f;

// Four values side by side in one vector register (a GCC and Clang extension; SSE2 on x86-64).
typedef float Floats __attribute__((vector_size(16)));
constexpr int kLanes = 4;

Floats Min(Floats a, Floats b) {
    return a < b ? a : b;
}
Floats Max(Floats a, Floats b) {
    return a > b ? a : b;
}
Floats Broadcast(float value) {
    return Floats{value, value, value, value};
}

// Components are held four times over: the square of a difference is then 16 times the square.
constexpr float kScale = 4.0f;

struct CellColors {
    CellValues red, green, blue;
};

CellColors SplitOriginal(const Surface& original) {
    CellColors cells;
    for (int i = 0; i < kCells; ++i) {
        const Rgb c = SplitColor(original.Pixel(i % 32, i / 32));
        cells.red[i] = kScale * static_cast<float>(c.red);
        cells.green[i] = kScale * static_cast<float>(c.green);
        cells.blue[i] = kScale * static_cast<float>(c.blue);
    }
    return cells;
}

// A palette's usable colours in index order.
struct UsableColors {
    std::array<Floats, 15> red{}, green{}, blue{}, index{};
    int count = 0;
};

UsableColors UsableColorsOf(const PalettesInForce& palettes, int palette) {
    const ColorTables& colors = palettes.colors;
    UsableColors usable;
    for (int k = 1; k <= 15; ++k) {
        if (palettes.Usable(k, palette)) {
            const auto n = static_cast<std::size_t>(usable.count++);
            usable.red[n] = Broadcast(kScale * static_cast<float>(colors.PaletteRed(k, palette)));
            usable.green[n] = Broadcast(kScale * static_cast<float>(colors.PaletteGreen(k, palette)));
            usable.blue[n] = Broadcast(kScale * static_cast<float>(colors.PaletteBlue(k, palette)));
            usable.index[n] = Broadcast(static_cast<float>(k));
        }
    }
    return usable;
}

// Cells are taken a block of vectors at a time, so that a block's best keys stay in registers while
// every colour of the palette is tried on it.
constexpr int kVectors = 4;
constexpr int kBlock = kVectors * kLanes;
static_assert(kCells % kBlock == 0);

struct Block {
    std::array<Floats, kVectors> red, green, blue;
    Block(const CellColors& cells, int base) {
        std::memcpy(red.data(), &cells.red[base], sizeof red);
        std::memcpy(green.data(), &cells.green[base], sizeof green);
        std::memcpy(blue.data(), &cells.blue[base], sizeof blue);
    }
    Floats Key(int v, const UsableColors& usable, int n) const {
        const Floats dr = red[v] - usable.red[n];
        const Floats dg = green[v] - usable.green[n];
        const Floats db = blue[v] - usable.blue[n];
        return dr * dr + dg * dg + db * db + usable.index[n];
    }
};

void Store(const std::array<Floats, kVectors>& keys, CellValues& into, int base) {
    std::memcpy(&into[base], keys.data(), sizeof keys);
}

// The nearest usable colour of every cell (kNoColorKey when there is none).
void FindNearest(const UsableColors& usable, const CellColors& cells, CellValues& nearest) {
    for (int base = 0; base < kCells; base += kBlock) {
        const Block block(cells, base);
        std::array<Floats, kVectors> best;
        best.fill(Broadcast(kNoColorKey));
        for (int n = 0; n < usable.count; ++n) {
#pragma GCC unroll 4
            for (int v = 0; v < kVectors; ++v) {
                best[v] = Min(best[v], block.Key(v, usable, n));
            }
        }
        Store(best, nearest, base);
    }
}

// The nearest and second-nearest usable colour of every cell.
void FindNearestTwo(const UsableColors& usable, const CellColors& cells, CellValues& nearest,
                    CellValues& second) {
    for (int base = 0; base < kCells; base += kBlock) {
        const Block block(cells, base);
        std::array<Floats, kVectors> one;
        std::array<Floats, kVectors> two;
        one.fill(Broadcast(kNoColorKey));
        two.fill(Broadcast(kNoColorKey));
        for (int n = 0; n < usable.count; ++n) {
#pragma GCC unroll 4
            for (int v = 0; v < kVectors; ++v) {
                const Floats key = block.Key(v, usable, n);
                two[v] = Min(two[v], Max(one[v], key)); // the displaced nearest, or key
                one[v] = Min(one[v], key);
            }
        }
        Store(one, nearest, base);
        Store(two, second, base);
    }
}

struct Choice {
    int index;  // 0: no usable colour
    int square; // kNoColorSquare when there is none
};

Choice ChoiceOf(float key) {
    const int whole = static_cast<int>(key);
    return {whole & 15, whole >> 4};
}

double DistanceOf(int square) {
    return std::sqrt(static_cast<double>(square));
}

// A finished palette: its score kept, and the caller told.
void FinishPalette(ConversionResult& result, int palette, double score, const PaletteFinished& finished) {
    result.scores(palette) = score;
    if (finished) {
        finished(palette, result);
    }
}

// Palette p's nearest usable colours by RGB distance, scored by the root of the summed squares.
PaletteChoice MatchByRgb(const PalettesInForce& palettes, int palette, const CellColors& cells) {
    CellValues nearest;
    FindNearest(UsableColorsOf(palettes, palette), cells, nearest);
    PaletteChoice choice;
    double sum = 0.0;
    for (int i = 0; i < kCells; ++i) {
        const Choice nearestColor = ChoiceOf(nearest[i]);
        choice.index[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(nearestColor.index);
        const double distance = DistanceOf(nearestColor.square);
        sum += distance * distance;
    }
    choice.score = std::sqrt(sum);
    return choice;
}

void WriteChoice(ConvertedTable& converted, int palette, const PatternIndices& index) {
    for (int i = 0; i < kCells; ++i) {
        const std::int16_t k = index[static_cast<std::size_t>(i)];
        if (k != 0) { // with no usable colour the cell keeps its index
            converted(i / 32 + 1, i % 32 + 1, palette) = k;
        }
    }
}

void RankAll(ConversionResult& result) {
    result.rank = RankPalettes(result.scores);
    result.bestText = BestPaletteMessage(result.rank);
}

ConversionResult Started(const ConvertedTable& start) {
    ConversionResult result;
    result.converted = start;
    return result;
}

} // namespace

ConverterSettings ConverterSettingsOf(ConversionMethod method, const PictureOptions& options) {
    return {method, options.matching, options.dithering};
}

ConversionResult ConvertBox(const Surface& box, const PalettesInForce& palettes,
                            const ConverterSettings& settings, RandomSource& random,
                            const ConvertedTable& start, const PaletteFinished& finished) {
    if (settings.method == ConversionMethod::Speckled) {
        return ConvertSpeckled(box, palettes, random, start, finished);
    }
    return ConvertClosest(box, palettes, settings.matching, settings.dithering, start, finished);
}

ConversionResult ConvertSpeckled(const Surface& box, const PalettesInForce& palettes, RandomSource& random,
                                 const ConvertedTable& start, const PaletteFinished& finished) {
    ConversionResult result = Started(start);
    const CellColors cells = SplitOriginal(box);
    CellValues nearest;
    CellValues second;
    for (int p = 1; p <= 16; ++p) {
        FindNearestTwo(UsableColorsOf(palettes, p), cells, nearest, second);
        double sum = 0.0;
        for (int i = 0; i < kCells; ++i) {
            const Choice one = ChoiceOf(nearest[i]);
            const Choice two = ChoiceOf(second[i]);
            const double u =
                random.NextUniform(); // one draw for every cell, in loop order, whatever it holds
            std::int16_t& index = result.converted(i / 32 + 1, i % 32 + 1, p);
            double distance = kNoColorDistance; // no usable colour: keep the index, add 500 squared
            if (one.index != 0 && two.index == 0) {
                index = static_cast<std::int16_t>(one.index); // one usable colour: the only choice
                distance = DistanceOf(one.square);
            } else if (one.index != 0) {
                const double d1 = DistanceOf(one.square);
                const double d2 = DistanceOf(two.square);
                // The fifth power as square * square * distance: square * square is an exact
                // integer, so the power takes one rounding beyond the distance's own.
                const double p1 = static_cast<double>(one.square) * one.square * d1;
                const double p2 = static_cast<double>(two.square) * two.square * d2;
                const bool takesNearest = (p1 + p2) * u > p1;
                index = static_cast<std::int16_t>(takesNearest ? one.index : two.index);
                distance = takesNearest ? d1 : d2;
            }
            sum += distance * distance;
        }
        FinishPalette(result, p, std::sqrt(sum), finished);
    }
    RankAll(result);
    return result;
}

ConversionResult ConvertClosest(const Surface& box, const PalettesInForce& palettes, Matching matching,
                                Dithering dithering, const ConvertedTable& start,
                                const PaletteFinished& finished) {
    ConversionResult result = Started(start);
    const bool perceptual = matching == Matching::Perceptual;
    // Only the matching rule's own form of the cells is made.
    std::optional<CellLabs> labCells;
    std::optional<CellColors> rgbCells;
    if (perceptual) {
        labCells = CellLabsOf(box);
    } else {
        rgbCells = SplitOriginal(box);
    }
    for (int p = 1; p <= 16; ++p) {
        PerceptualPalette labs;
        if (perceptual) {
            labs = PerceptualPaletteOf(palettes, p);
        }
        PaletteChoice choice =
            perceptual ? MatchPerceptually(*labCells, labs) : MatchByRgb(palettes, p, *rgbCells);
        if (dithering == Dithering::ErrorDiffusion) {
            // The palette keeps the score of its nearest colours; only its pattern is diffused.
            choice.index = DiffuseError(palettes, p, box, matching, labs);
        }
        WriteChoice(result.converted, p, choice.index);
        FinishPalette(result, p, choice.score, finished);
    }
    RankAll(result);
    return result;
}
