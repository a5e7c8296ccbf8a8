#include "convert/Conversion.h"

#include "convert/ErrorDiffusion.h"
#include "convert/LinearLight.h"
#include "convert/PaletteRanking.h"
#include "convert/PerceptualMatching.h"
#include "convert/SafeDiffusion.h"
#include "convert/ScoreSums.h"
#include "convert/SideBySide.h"
#include "convert/SoftenedView.h"
#include "convert/StrayCells.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// Cell (x, y) of a box at y * columns + x; in a 32 x 32 box cell (r, c) is at (r - 1) * 32 + (c - 1),
// as pixel (c - 1, r - 1). The values are padded to whole blocks (below), past the box's cells.
using CellValues = std::vector<float>;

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

// Cells are taken a block of vectors at a time, so that a block's best keys stay in registers while
// every colour of the palette is tried on it.
constexpr int kVectors = 4;
constexpr int kBlock = kVectors * kLanes;

std::size_t PaddedCount(int cells) {
    return static_cast<std::size_t>((cells + kBlock - 1) / kBlock * kBlock);
}

struct CellColors {
    int count = 0; // the box's cells; the rest pad the last block
    CellValues red, green, blue;
};

CellColors SplitOriginal(const CellBox& original) {
    CellColors cells;
    cells.count = original.CellCount();
    const std::size_t padded = PaddedCount(cells.count);
    cells.red.assign(padded, 0.0f);
    cells.green.assign(padded, 0.0f);
    cells.blue.assign(padded, 0.0f);
    const int columns = original.Size().columns;
    for (int i = 0; i < cells.count; ++i) {
        const Rgb c = SplitColor(original.Cell(i % columns, i / columns));
        const auto n = static_cast<std::size_t>(i);
        cells.red[n] = kScale * static_cast<float>(c.red);
        cells.green[n] = kScale * static_cast<float>(c.green);
        cells.blue[n] = kScale * static_cast<float>(c.blue);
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

struct Block {
    std::array<Floats, kVectors> red, green, blue;
    Block(const CellColors& cells, int base) {
        const auto at = static_cast<std::size_t>(base);
        std::memcpy(red.data(), &cells.red[at], sizeof red);
        std::memcpy(green.data(), &cells.green[at], sizeof green);
        std::memcpy(blue.data(), &cells.blue[at], sizeof blue);
    }
    Floats Key(int v, const UsableColors& usable, int n) const {
        const Floats dr = red[v] - usable.red[n];
        const Floats dg = green[v] - usable.green[n];
        const Floats db = blue[v] - usable.blue[n];
        return dr * dr + dg * dg + db * db + usable.index[n];
    }
};

void Store(const std::array<Floats, kVectors>& keys, CellValues& into, int base) {
    std::memcpy(&into[static_cast<std::size_t>(base)], keys.data(), sizeof keys);
}

// The nearest usable colour of every cell (kNoColorKey when there is none).
void FindNearest(const UsableColors& usable, const CellColors& cells, CellValues& nearest) {
    nearest.resize(cells.red.size());
    for (int base = 0; base < cells.count; base += kBlock) {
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
    nearest.resize(cells.red.size());
    second.resize(cells.red.size());
    for (int base = 0; base < cells.count; base += kBlock) {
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

// RGB scores: the root of the summed squared distances, over the box and over each tile.
void ScoreByRoot(PaletteChoice& choice, const ScoreSums& squares) {
    choice.score = std::sqrt(squares.Total());
    for (const double tile : squares.Tiles()) {
        choice.tileScores.push_back(std::sqrt(tile));
    }
}

// Palette p's nearest usable colours by RGB distance, scored by the root of the summed squares.
PaletteChoice MatchByRgb(const PalettesInForce& palettes, int palette, const CellColors& cells,
                         BoxSize size) {
    CellValues nearest;
    FindNearest(UsableColorsOf(palettes, palette), cells, nearest);
    PaletteChoice choice;
    choice.index.assign(static_cast<std::size_t>(cells.count), 0);
    ScoreSums sums(size);
    for (int i = 0; i < cells.count; ++i) {
        const auto n = static_cast<std::size_t>(i);
        const Choice nearestColor = ChoiceOf(nearest[n]);
        choice.index[n] = static_cast<std::int16_t>(nearestColor.index);
        const double distance = DistanceOf(nearestColor.square);
        sums.Add(i, distance * distance);
    }
    ScoreByRoot(choice, sums);
    return choice;
}

// Palette p's speckled mix of each cell's two nearest usable colours, scored by the root of the
// summed squared distances of the colours taken. One draw from `random` for every cell, in order.
PaletteChoice SpeckleByRgb(const PalettesInForce& palettes, int palette, const CellColors& cells,
                           BoxSize size, RandomSource& random) {
    CellValues nearest;
    CellValues second;
    FindNearestTwo(UsableColorsOf(palettes, palette), cells, nearest, second);
    PaletteChoice choice;
    choice.index.assign(static_cast<std::size_t>(cells.count), 0);
    ScoreSums sums(size);
    for (int i = 0; i < cells.count; ++i) {
        const auto n = static_cast<std::size_t>(i);
        const Choice one = ChoiceOf(nearest[n]);
        const Choice two = ChoiceOf(second[n]);
        const double u = random.NextUniform(); // one draw for every cell, in loop order, whatever it holds
        std::int16_t& index = choice.index[n];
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
        sums.Add(i, distance * distance);
    }
    ScoreByRoot(choice, sums);
    return choice;
}

using PaletteTaken = std::function<void(int palette, PaletteChoice& choice)>;

// The speckled conversion of `box`, palette by palette, each handed to `taken` as it is finished.
void SpeckleEachPalette(const CellBox& box, const PalettesInForce& palettes, RandomSource& random,
                        const PaletteTaken& taken) {
    const CellColors cells = SplitOriginal(box);
    for (int p = 1; p <= 16; ++p) {
        PaletteChoice choice = SpeckleByRgb(palettes, p, cells, box.Size(), random);
        taken(p, choice);
    }
}

// Palette p's diffused pattern scored from a step back against `softenedBox`, as the nearest colours
// are scored: by RGB distance the root of the summed squares, perceptually the sum.
void ScoreFromAfar(PaletteChoice& choice, const LinearBox& softenedBox, const PalettesInForce& palettes,
                   int palette, Matching matching) {
    LinearBox pattern{softenedBox.size, {}, {}, {}};
    for (const std::int16_t k : choice.index) {
        pattern.red.push_back(LinearFromSrgb(palettes.colors.PaletteRed(k, palette)));
        pattern.green.push_back(LinearFromSrgb(palettes.colors.PaletteGreen(k, palette)));
        pattern.blue.push_back(LinearFromSrgb(palettes.colors.PaletteBlue(k, palette)));
    }
    const std::vector<double> differences = CellDifferences(Soften(pattern), softenedBox, matching);
    ScoreSums sums(softenedBox.size);
    for (std::size_t i = 0; i < differences.size(); ++i) {
        sums.Add(static_cast<int>(i), differences[i]);
    }
    const bool rgb = matching == Matching::RgbDistance;
    choice.score = rgb ? std::sqrt(sums.Total()) : sums.Total();
    choice.tileScores.clear();
    for (const double tile : sums.Tiles()) {
        choice.tileScores.push_back(rgb ? std::sqrt(tile) : tile);
    }
}

// The closest-colour conversion of `box`, palette by palette.
void MatchEachPalette(const CellBox& box, const PalettesInForce& palettes, const ConverterSettings& settings,
                      const PaletteTaken& taken) {
    const bool perceptual = settings.matching == Matching::Perceptual;
    const bool diffused = settings.dithering == Dithering::ErrorDiffusion;
    const bool safely = diffused && settings.diffusionForm == DiffusionForm::Safe;
    // Only the forms of the cells that the matching rule and the diffusion read are made.
    std::optional<CellLabs> labCells;
    std::optional<CellColors> rgbCells;
    std::optional<LinearBox> softenedBox;
    if (perceptual || safely) {
        labCells = CellLabsOf(box);
    }
    if (!perceptual) {
        rgbCells = SplitOriginal(box);
    }
    if (safely) {
        softenedBox = Soften(LinearBoxOf(box));
    }
    const SafeDiffusion safe = SafeDiffusionAt(settings.ditherStrength);
    std::array<PerceptualPalette, 16> labs{};
    if (perceptual || diffused) {
        for (int p = 1; p <= 16; ++p) {
            labs[static_cast<std::size_t>(p - 1)] = PerceptualPaletteOf(palettes, p);
        }
    }
    const auto match = [&](int p) {
        const PerceptualPalette& own = labs[static_cast<std::size_t>(p - 1)];
        PaletteChoice choice;
        if (safely && own.count > 0) {
            // The diffused pattern and its score from afar are all the palette's result: its nearest
            // colours would only be replaced, so they are not looked for.
            choice.index = DiffuseSafely(*labCells, box.Size(), own, safe);
            ScoreFromAfar(choice, *softenedBox, palettes, p, settings.matching);
            return choice;
        }
        choice = perceptual ? MatchPerceptually(*labCells, own, box.Size())
                            : MatchByRgb(palettes, p, *rgbCells, box.Size());
        if (diffused && !safely) {
            // The classic diffusion keeps the score of the nearest colours.
            choice.index = DiffuseError(palettes, p, box, settings.matching, own);
        }
        return choice;
    };
    if (box.CellCount() <= kPatternCells) {
        for (int p = 1; p <= 16; ++p) {
            PaletteChoice choice = match(p);
            taken(p, choice);
        }
        return;
    }
    // A box larger than a pattern has its palettes matched side by side and handed on in order; a
    // pattern's own box stays on the caller's thread, which shows each palette as it is finished.
    std::array<PaletteChoice, 16> choices;
    RunSideBySide(16, [&](int i) { choices[static_cast<std::size_t>(i)] = match(i + 1); });
    for (int p = 1; p <= 16; ++p) {
        taken(p, choices[static_cast<std::size_t>(p - 1)]);
    }
}

// Each palette's pattern cleaned of stray cells before it is handed on; its score stays that of
// the conversion, so the ranking is the same with or without the clean-up.
PaletteTaken CleanedUp(const CellBox& box, const PalettesInForce& palettes, int shortestRun,
                       const PaletteTaken& taken) {
    if (shortestRun <= 0) {
        return taken;
    }
    return [cells = CellLabsOf(box), size = box.Size(), &palettes, shortestRun,
            &taken](int p, PaletteChoice& choice) {
        CleanUpStrayCells(choice.index, cells, size, PerceptualPaletteOf(palettes, p), shortestRun);
        taken(p, choice);
    };
}

void ConvertEachPalette(const CellBox& box, const PalettesInForce& palettes,
                        const ConverterSettings& settings, RandomSource& random, const PaletteTaken& handOn) {
    const PaletteTaken taken = CleanedUp(box, palettes, settings.cleanup, handOn);
    if (settings.method == ConversionMethod::Speckled) {
        SpeckleEachPalette(box, palettes, random, taken);
    } else {
        MatchEachPalette(box, palettes, settings, taken);
    }
}

void WriteChoice(ConvertedTable& converted, int palette, const CellIndices& index) {
    for (int i = 0; i < kPatternCells; ++i) {
        const std::int16_t k = index[static_cast<std::size_t>(i)];
        if (k != 0) { // with no usable colour the cell keeps its index
            converted(i / 32 + 1, i % 32 + 1, palette) = k;
        }
    }
}

// The 32 x 32 conversion: each palette written over `start` and its score kept as it is finished.
ConversionResult ConvertSurface(const Surface& box, const PalettesInForce& palettes,
                                const ConverterSettings& settings, RandomSource& random,
                                const ConvertedTable& start, const PaletteFinished& finished) {
    ConversionResult result;
    result.converted = start;
    ConvertEachPalette(CellBoxOf(box), palettes, settings, random, [&](int p, PaletteChoice& choice) {
        WriteChoice(result.converted, p, choice.index);
        result.scores(p) = choice.score;
        if (finished) {
            finished(p, result);
        }
    });
    result.rank = RankPalettes(result.scores);
    result.bestText = BestPaletteMessage(result.rank);
    return result;
}

// Drawn by nothing: the closest-colour conversion takes no random numbers.
class NoRandom final : public RandomSource {
public:
    float NextUniform() override { return 0.0f; }
};

} // namespace

ConverterSettings ConverterSettingsOf(ConversionMethod method, const PictureOptions& options) {
    return {method,          options.matching,       options.dithering,
            options.cleanup, options.ditherStrength, options.diffusionForm};
}

ConversionResult ConvertBox(const Surface& box, const PalettesInForce& palettes,
                            const ConverterSettings& settings, RandomSource& random,
                            const ConvertedTable& start, const PaletteFinished& finished) {
    return ConvertSurface(box, palettes, settings, random, start, finished);
}

ConversionResult ConvertSpeckled(const Surface& box, const PalettesInForce& palettes, RandomSource& random,
                                 const ConvertedTable& start, const PaletteFinished& finished) {
    return ConvertSurface(box, palettes, {ConversionMethod::Speckled}, random, start, finished);
}

ConversionResult ConvertClosest(const Surface& box, const PalettesInForce& palettes, Matching matching,
                                Dithering dithering, const ConvertedTable& start,
                                const PaletteFinished& finished) {
    return ConvertClosest(box, palettes, ConverterSettings{ConversionMethod::Closest, matching, dithering},
                          start, finished);
}

ConversionResult ConvertClosest(const Surface& box, const PalettesInForce& palettes,
                                const ConverterSettings& settings, const ConvertedTable& start,
                                const PaletteFinished& finished) {
    NoRandom none;
    ConverterSettings closest = settings;
    closest.method = ConversionMethod::Closest;
    return ConvertSurface(box, palettes, closest, none, start, finished);
}

BoxConversion ConvertCells(const CellBox& box, const PalettesInForce& palettes,
                           const ConverterSettings& settings, RandomSource& random) {
    BoxConversion result;
    result.size = box.Size();
    result.tileScores.resize(static_cast<std::size_t>(TileGridOf(box.Size()).Count()));
    ConvertEachPalette(box, palettes, settings, random, [&](int p, PaletteChoice& choice) {
        result.scores(p) = choice.score;
        for (std::size_t t = 0; t < choice.tileScores.size(); ++t) {
            result.tileScores[t](p) = choice.tileScores[t];
        }
        result.indices[static_cast<std::size_t>(p - 1)] = std::move(choice.index);
    });
    result.rank = RankPalettes(result.scores);
    result.bestText = BestPaletteMessage(result.rank);
    return result;
}

CellIndices CleanedUpPattern(const CellBox& box, const CellLabs& cells, const PalettesInForce& palettes,
                             int palette, int shortestRun, CellIndices converted) {
    CellIndices index = std::move(converted);
    if (shortestRun > 0) {
        CleanUpStrayCells(index, cells, box.Size(), PerceptualPaletteOf(palettes, palette), shortestRun);
    }
    return index;
}

const CellIndices& BoxConversion::Indices(int palette) const {
    return indices[static_cast<std::size_t>(palette - 1)];
}
