// Also: the safe diffusion (CIELAB, strength, cap, near colours only) against the classic one and
// against none, with the colour runs each costs; the clean-up of stray cells on the default
// conversion (runs saved against difference added); and that no photograph passes for pixel art.
//
// Measures how near the patterns come to real photographs, framed "Square from the middle": the best
// palette's mean CIEDE2000 difference from the area-averaged frame, for the original treatment
// ("Sample points" + "RGB distance") against "Area average" + "Perceptual", and, after a light
// Gaussian blur of about one cell of both pattern and frame (how a pattern looks from a step back),
// "Error diffusion" with each kernel against none.
//
//   picture_quality [PHOTO.jpg ...]        (default: every JPEG in /usr/share/backgrounds)
//   picture_quality --side-by-side PHOTO OUT.png
//                                          the defaults, three options and all four, enlarged, side by side
//   picture_quality --diffusion-side-by-side PHOTO OUT.png
//                                          no diffusion, the classic diffusion and Medium
//   picture_quality --explore [PHOTO.jpg ...]
//                                          a sweep of the safe diffusion's strength, cap and margin
//
// Not a test: it prints figures, and says so and stops when no photographs are there.
#include "convert/CieDe2000.h"
#include "convert/Conversion.h"
#include "convert/ErrorDiffusion.h"
#include "convert/LinearLight.h"
#include "convert/PaletteRanking.h"
#include "convert/PerceptualMatching.h"
#include "convert/PictureFrame.h"
#include "convert/PixelArt.h"
#include "convert/QtGuiPictureDecoder.h"
#include "convert/RowRunCount.h"
#include "convert/SafeDiffusion.h"
#include "convert/Sampling.h"
#include "convert/SoftenedView.h"
#include "convert/StrayCells.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <array>
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

using Grid = std::array<Rgb, 1024>; // cell i at x = i % 32, y = i / 32

Grid GridOf(const Surface& box) {
    Grid grid;
    for (int i = 0; i < 1024; ++i) {
        grid[static_cast<std::size_t>(i)] = SplitColor(box.Pixel(i % 32, i / 32));
    }
    return grid;
}

Surface SurfaceOf(const Grid& grid) {
    Surface box;
    for (int i = 0; i < 1024; ++i) {
        const Rgb& c = grid[static_cast<std::size_t>(i)];
        box.SetPixel(i % 32, i / 32, PackColor(c.red, c.green, c.blue));
    }
    return box;
}

// The conversion as the program runs it: the default colour set, every colour usable.
struct Converter {
    ColorTables colors;
    ColorValidTable valid;
    ConversionResult result;
    Converter() {
        ChooseColorSet(colors, ColorSet::VendrickNew);
        valid.Fill(-1);
    }
    PalettesInForce Palettes() const { return {colors, valid}; }

    Grid PatternOf(int palette, const std::array<std::int16_t, 1024>* index = nullptr) const {
        Grid grid;
        for (int i = 0; i < 1024; ++i) {
            const int k = index ? (*index)[static_cast<std::size_t>(i)]
                                : result.converted(i / 32 + 1, i % 32 + 1, palette);
            grid[static_cast<std::size_t>(i)] = {colors.PaletteRed(k, palette),
                                                 colors.PaletteGreen(k, palette),
                                                 colors.PaletteBlue(k, palette)};
        }
        return grid;
    }
    void Convert(const Surface& box, Matching matching, Dithering dithering) {
        result = ConvertClosest(box, Palettes(), matching, dithering, StartingConversion());
    }
    // The best palette's pattern under `options`, converting `box`.
    Grid Best(const Surface& box, const PictureOptions& options) {
        Convert(box, options.matching, options.dithering);
        return PatternOf(result.rank.best);
    }
    // The same with diffusion by a given kernel, perceptual matching: the palette ranked first by
    // its nearest colours, its pattern diffused.
    Grid BestDiffused(const Surface& box, DiffusionKernel kernel) {
        Convert(box, Matching::Perceptual, Dithering::None);
        const int best = result.rank.best;
        const PatternIndices index = DiffuseError(Palettes(), best, box, Matching::Perceptual,
                                                  PerceptualPaletteOf(Palettes(), best), kernel);
        return PatternOf(best, &index);
    }
    // Without diffusion, but the palette whose plain pattern looks best from a step back: the fair
    // match for diffusion's own ranking.
    Grid BestUndiffusedFromAfar(const Surface& box) {
        Convert(box, Matching::Perceptual, Dithering::None);
        const LinearCells softenedBox = Soften(LinearCellsOf(box));
        Table1<double, 16> scores;
        for (int p = 1; p <= 16; ++p) {
            scores(p) =
                SoftenedScore(softenedBox, LinearCellsOf(SurfaceOf(PatternOf(p))), Matching::Perceptual);
        }
        return PatternOf(RankPalettes(scores).best);
    }
};

// Softened as the diffused scores soften (a Gaussian of one cell), then compared by the reference.
double MeanDifferenceFromAfar(const Grid& pattern, const LinearCells& softenedFrame) {
    const LinearCells soft = Soften(LinearCellsOf(SurfaceOf(pattern)));
    double sum = 0.0;
    for (std::size_t i = 0; i < 1024; ++i) {
        sum += CieDe2000(LabFromLinear(soft.red[i], soft.green[i], soft.blue[i]),
                         LabFromLinear(softenedFrame.red[i], softenedFrame.green[i], softenedFrame.blue[i]));
    }
    return sum / 1024.0;
}
double MeanDifference(const Grid& pattern, const Grid& frame) {
    std::array<Lab, 1024> p;
    std::array<Lab, 1024> f;
    LabFromSrgb(pattern.data(), p.data(), p.size());
    LabFromSrgb(frame.data(), f.data(), f.size());
    double sum = 0.0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        sum += CieDe2000(p[i], f[i]);
    }
    return sum / 1024.0;
}

double Change(double before, double after) {
    return 100.0 * (after - before) / before;
}

constexpr DiffusionKernel kKernels[] = {DiffusionKernel::FloydSteinberg, DiffusionKernel::SierraLite,
                                        DiffusionKernel::JarvisJudiceNinke, DiffusionKernel::Atkinson};
constexpr const char* kKernelNames[] = {"Floyd-Steinberg", "Sierra Lite", "Jarvis-Judice-Ninke", "Atkinson"};

int Measure(const std::vector<QString>& photos) {
    Converter converter;
    PictureOptions points;
    points.framing = Framing::MiddleSquare;
    PictureOptions area = points;
    area.sampling = Sampling::AreaAverage;
    PictureOptions rgb;
    PictureOptions perceptual;
    perceptual.matching = Matching::Perceptual;

    std::printf("%-28s %9s %9s %7s | %9s %9s", "photo (middle square)", "default", "area+perc", "change",
                "blur none", "from afar");
    for (const char* name : kKernelNames) {
        std::printf(" %20s", name);
    }
    std::printf("\n");
    double sumDefault = 0.0, sumImproved = 0.0, sumChange = 0.0, sumBlurNone = 0.0, sumBlurNoneFair = 0.0;
    std::array<double, 4> sumBlurKernel{}, sumKernelChange{}, worstKernelChange{-1e9, -1e9, -1e9, -1e9};
    int count = 0;
    bool everyLower = true;
    for (const QString& path : photos) {
        QImage image;
        try {
            image = DecodePictureFile(path);
        } catch (const std::exception& failure) {
            std::printf("%s: skipped (%s)\n", qPrintable(path), failure.what());
            continue;
        }
        const PixelView view = ViewOf(image);
        Surface frame;
        Surface sampled;
        SamplePicture(view, false, area, frame);
        SamplePicture(view, false, points, sampled);
        const Grid reference = GridOf(frame);
        const double before = MeanDifference(converter.Best(sampled, rgb), reference);
        const Grid improvedPattern = converter.Best(frame, perceptual);
        const double after = MeanDifference(improvedPattern, reference);
        const LinearCells softenedFrame = Soften(LinearCellsOf(frame));
        const double blurNone = MeanDifferenceFromAfar(improvedPattern, softenedFrame);
        const double blurNoneFair =
            MeanDifferenceFromAfar(converter.BestUndiffusedFromAfar(frame), softenedFrame);
        std::printf("%-28.28s %9.3f %9.3f %6.1f%% | %9.3f %9.3f", qPrintable(QFileInfo(path).baseName()),
                    before, after, Change(before, after), blurNone, blurNoneFair);
        for (std::size_t k = 0; k < std::size(kKernels); ++k) {
            const double blurred =
                MeanDifferenceFromAfar(converter.BestDiffused(frame, kKernels[k]), softenedFrame);
            const double change = Change(blurNone, blurred);
            std::printf(" %9.3f (%6.1f%%)", blurred, change);
            sumBlurKernel[k] += blurred;
            sumKernelChange[k] += change;
            worstKernelChange[k] = std::max(worstKernelChange[k], change);
        }
        std::printf("\n");
        everyLower = everyLower && after < before;
        sumDefault += before;
        sumImproved += after;
        sumChange += Change(before, after);
        sumBlurNone += blurNone;
        sumBlurNoneFair += blurNoneFair;
        ++count;
    }
    if (count == 0) {
        std::printf("No photographs could be read: nothing measured.\n");
        return 0;
    }
    std::printf("\n%d photos. Mean CIEDE2000 of the best palette against the area-averaged frame:\n", count);
    std::printf(
        "  default %.3f, area average + perceptual %.3f: %.1f%% on average (mean of the ratios %.1f%%), "
        "lower on every photo: %s\n",
        sumDefault / count, sumImproved / count, Change(sumDefault, sumImproved), sumChange / count,
        everyLower ? "yes" : "no");
    std::printf(
        "After a Gaussian blur of one cell, area average + perceptual without diffusion %.3f (%.3f with "
        "the palette that looks best from afar); with:\n",
        sumBlurNone / count, sumBlurNoneFair / count);
    for (std::size_t k = 0; k < std::size(kKernels); ++k) {
        std::printf("  %-20s %.3f: %.1f%% on average (%.1f%% against the palette best from afar; mean of the "
                    "ratios %.1f%%), worst photo %+.1f%%%s\n",
                    kKernelNames[k], sumBlurKernel[k] / count, Change(sumBlurNone, sumBlurKernel[k]),
                    Change(sumBlurNoneFair, sumBlurKernel[k]), sumKernelChange[k] / count,
                    worstKernelChange[k], kKernels[k] == kDiffusionKernel ? "  (the option's kernel)" : "");
    }
    return 0;
}

// The photo's pixels; null when it cannot be read.
QImage DecodedOrNull(const QString& path) {
    try {
        return DecodePictureFile(path);
    } catch (const std::exception&) {
        return {};
    }
}

// One way of diffusing, for the comparison.
struct DiffusionVariant {
    const char* name;
    bool classic; // the linear-light diffusion with every error passed on
    SafeDiffusion safe;
    // The palette whose diffused pattern looks best from a step back, not the one whose nearest
    // colours score best.
    bool rankedFromAfar = false;
};
constexpr double kUnbounded = 1e9;
constexpr SafeDiffusion Safe(double strength, double cap, double margin, double relative = 0.0,
                             DiffusionKernel kernel = DiffusionKernel::FloydSteinberg, bool serpentine = true,
                             DiffusionSpace space = DiffusionSpace::Lab) {
    return {strength, cap, margin, relative, kernel, serpentine, space};
}
constexpr DiffusionKernel kSierra = DiffusionKernel::SierraLite;
constexpr DiffusionKernel kJarvis = DiffusionKernel::JarvisJudiceNinke;
constexpr DiffusionKernel kFloyd = DiffusionKernel::FloydSteinberg;
constexpr DiffusionSpace kLinear = DiffusionSpace::LinearLight;
// "near" is the margin over the nearest colour's difference; "near x1.5" lets a cell take colours
// up to 1.5 times that difference (plus any margin). "rank afar": the palette ranked by its diffused
// pattern from a step back.
const DiffusionVariant kVariants[] = {
    {"classic linear, full", true, {}},
    {"CIELAB 1.00", false, Safe(1.0, kUnbounded, kUnbounded)},
    {"CIELAB 0.75", false, Safe(0.75, kUnbounded, kUnbounded)},
    {"0.75 + cap 12", false, Safe(0.75, 12.0, kUnbounded)},
    {"0.75 + near 6", false, Safe(0.75, kUnbounded, 6.0)},
    {"0.75 cap 12 near 6", false, Safe(0.75, 12.0, 6.0)},
    {"0.50 cap 12 near 6", false, Safe(0.50, 12.0, 6.0)},
    {"1.00 cap 12 near 6", false, Safe(1.0, 12.0, 6.0)},
    {"0.75 cap 20 near 10", false, Safe(0.75, 20.0, 10.0)},
    {"0.50 cap 20 near 10", false, Safe(0.50, 20.0, 10.0)},
    {"1.00 cap 20 near 10", false, Safe(1.0, 20.0, 10.0)},
    {"0.75 cap 8 near 4", false, Safe(0.75, 8.0, 4.0)},
    // Measured on the wallpapers: the ranking, the margin, the cap, the space, the kernel, the order.
    {"classic, rank afar", true, {}, true},
    {"CIELAB 0.75, rank afar", false, Safe(0.75, kUnbounded, kUnbounded), true},
    {"0.75 cap 20 near 10 afar", false, Safe(0.75, 20.0, 10.0), true},
    {"0.75 cap 40 near 20", false, Safe(0.75, 40.0, 20.0)},
    {"0.75 cap 40 near 30", false, Safe(0.75, 40.0, 30.0)},
    {"0.75 near x1.5", false, Safe(0.75, kUnbounded, 0.0, 0.5)},
    {"0.75 near x2", false, Safe(0.75, kUnbounded, 0.0, 1.0)},
    {"0.75 near 15 cap 30", false, Safe(0.75, 30.0, 15.0)},
    {"0.75 cap 20 near 10 lin", false, Safe(0.75, 20.0, 10.0, 0.0, kFloyd, true, kLinear)},
    {"1.00 uncapped near 10 lin", false, Safe(1.0, kUnbounded, 10.0, 0.0, kFloyd, true, kLinear)},
    {"0.75 cap 20 near 10 sierra", false, Safe(0.75, 20.0, 10.0, 0.0, kSierra)},
    {"0.75 cap 20 near 10 jjn", false, Safe(0.75, 20.0, 10.0, 0.0, kJarvis)},
    {"0.75 cap 20 near 10 l-r", false, Safe(0.75, 20.0, 10.0, 0.0, kFloyd, false)},
    {"0.75 c20 n10 lin afar", false, Safe(0.75, 20.0, 10.0, 0.0, kFloyd, true, kLinear), true},
    {"0.75 c20 n10 sierra afar", false, Safe(0.75, 20.0, 10.0, 0.0, kSierra), true},
    {"0.75 c20 n10 jjn afar", false, Safe(0.75, 20.0, 10.0, 0.0, kJarvis), true},
    {"0.75 c20 n10 l-r afar", false, Safe(0.75, 20.0, 10.0, 0.0, kFloyd, false), true},
    {"0.75 near x1.5 afar", false, Safe(0.75, kUnbounded, 0.0, 0.5), true},
    {"0.75 c20 near x1.5+5 afar", false, Safe(0.75, 20.0, 5.0, 0.5), true},
    {"0.50 cap 20 near 10 afar", false, Safe(0.50, 20.0, 10.0), true},
    {"0.50 cap 12 near 6 afar", false, Safe(0.50, 12.0, 6.0), true},
    {"0.50 cap 8 near 4 afar", false, Safe(0.50, 8.0, 4.0), true},
    {"0.35 cap 12 near 6 afar", false, Safe(0.35, 12.0, 6.0), true},
    {"0.75 cap 12 near 6 afar", false, Safe(0.75, 12.0, 6.0), true},
    {"1.00 cap 20 near 10 afar", false, Safe(1.0, 20.0, 10.0), true},
    {"1.00 cap 30 near 10 afar", false, Safe(1.0, 30.0, 10.0), true},
    // Error in linear light (cap in hundredths of linear distance), with the ranking from afar.
    {"0.50 c12 n6 lin afar", false, Safe(0.50, 12.0, 6.0, 0.0, kFloyd, true, kLinear), true},
    {"0.50 c20 n10 lin afar", false, Safe(0.50, 20.0, 10.0, 0.0, kFloyd, true, kLinear), true},
    {"1.00 c20 n10 lin afar", false, Safe(1.0, 20.0, 10.0, 0.0, kFloyd, true, kLinear), true},
    {"1.00 c40 n10 lin afar", false, Safe(1.0, 40.0, 10.0, 0.0, kFloyd, true, kLinear), true},
    // As the program runs them (SafeDiffusionAt), ranked from afar as the conversion ranks them.
    {"Light (50)", false, SafeDiffusionAt(kLightDitherStrength), true},
    {"Medium (75, default)", false, SafeDiffusionAt(kMediumDitherStrength), true},
    {"Full (100)", false, SafeDiffusionAt(kFullDitherStrength), true},
};

CellIndices IndicesOf(const PatternIndices& pattern) {
    return CellIndices(pattern.begin(), pattern.end());
}

// Palette `palette`'s pattern by a variant, on the framed box.
CellIndices Diffused(const Converter& converter, const Surface& frame, int palette,
                     const DiffusionVariant& variant) {
    const PerceptualPalette labs = PerceptualPaletteOf(converter.Palettes(), palette);
    if (variant.classic) {
        return IndicesOf(DiffuseError(converter.Palettes(), palette, frame, Matching::Perceptual, labs));
    }
    return DiffuseSafely(CellLabsOf(frame), {}, labs, variant.safe);
}

Grid GridOf(const Converter& converter, int palette, const CellIndices& indices) {
    PatternIndices pattern{};
    std::copy(indices.begin(), indices.end(), pattern.begin());
    return converter.PatternOf(palette, &pattern);
}

// The palette a variant's pattern is shown in: the conversion's best, or the one whose diffused
// pattern is nearest to the frame from a step back.
int PaletteOf(const Converter& converter, const Surface& frame, int best, const DiffusionVariant& variant) {
    if (!variant.rankedFromAfar) {
        return best;
    }
    const LinearCells softenedFrame = Soften(LinearCellsOf(frame));
    Table1<double, 16> scores;
    for (int p = 1; p <= 16; ++p) {
        const Grid pattern = GridOf(converter, p, Diffused(converter, frame, p, variant));
        scores(p) = SoftenedScore(softenedFrame, LinearCellsOf(SurfaceOf(pattern)), Matching::Perceptual);
    }
    return RankPalettes(scores).best;
}

// The cells whose colour lies farther from the cell's own than the nearest colour plus the default
// safe diffusion's margin: the specks of far colours.
int FarCells(const CellLabs& cells, const PerceptualPalette& labs, const CellIndices& indices) {
    int far = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const LaneValues d = CieDe2000ToLanes(cells[i], labs.lanes);
        float nearest = d[0];
        float taken = 0.0f;
        for (int n = 0; n < labs.count; ++n) {
            const auto at = static_cast<std::size_t>(n);
            nearest = std::min(nearest, d[at]);
            taken = labs.indices[at] == indices[i] ? d[at] : taken;
        }
        far += taken > nearest + SafeDiffusion{}.margin + 0.01f;
    }
    return far;
}

// Each photo's figures for one variant.
struct DiffusionFigures {
    double change = 0.0; // of the blurred difference against none, in percent
    double runs = 0.0;   // multiple of none's runs
    int far = 0;
    double changeFair = 0.0; // against none in the palette that looks best from afar
};

// The framed box of a photo, its conversion, and the figures of no diffusion.
struct DiffusionScene {
    Surface frame;
    LinearCells softenedFrame;
    int best = 0; // by the nearest colours
    double none = 0.0;
    int noneRuns = 0;
    double noneFair = 0.0; // none in the palette whose plain pattern looks best from afar
};

DiffusionScene SceneOf(Converter& converter, const QImage& image) {
    PictureOptions area;
    area.framing = Framing::MiddleSquare;
    area.sampling = Sampling::AreaAverage;
    DiffusionScene scene;
    SamplePicture(ViewOf(image), false, area, scene.frame);
    converter.Convert(scene.frame, Matching::Perceptual, Dithering::None);
    const int best = converter.result.rank.best;
    scene.best = best;
    scene.softenedFrame = Soften(LinearCellsOf(scene.frame));
    scene.none = MeanDifferenceFromAfar(converter.PatternOf(best), scene.softenedFrame);
    scene.noneRuns = RowRunCount(converter.result.Pattern(best));
    scene.noneFair =
        MeanDifferenceFromAfar(converter.BestUndiffusedFromAfar(scene.frame), scene.softenedFrame);
    return scene;
}

DiffusionFigures FiguresOf(const Converter& converter, const DiffusionScene& scene,
                           const DiffusionVariant& variant) {
    const int palette = PaletteOf(converter, scene.frame, scene.best, variant);
    const CellIndices indices = Diffused(converter, scene.frame, palette, variant);
    const double blurred = MeanDifferenceFromAfar(GridOf(converter, palette, indices), scene.softenedFrame);
    return {Change(scene.none, blurred), static_cast<double>(RowRunCount(indices, {})) / scene.noneRuns,
            FarCells(CellLabsOf(scene.frame), PerceptualPaletteOf(converter.Palettes(), palette), indices),
            Change(scene.noneFair, blurred)};
}

// Sums over the photos of one variant's figures.
struct DiffusionSums {
    double change = 0.0, worst = -1e9, runs = 0.0, far = 0.0, changeFair = 0.0, worstFair = -1e9;
    void Add(const DiffusionFigures& f) {
        change += f.change;
        changeFair += f.changeFair;
        worstFair = std::max(worstFair, f.changeFair);
        worst = std::max(worst, f.change);
        runs += f.runs;
        far += f.far;
    }
    void Print(const char* name, int count) const {
        std::printf("  %-28s %+6.1f%%  worst %+6.1f%%  runs x%.2f  far cells %5.1f  | against none ranked "
                    "from afar %+6.1f%% worst %+6.1f%%\n",
                    name, change / count, worst, runs / count, far / count, changeFair / count, worstFair);
    }
};

std::vector<DiffusionScene> ScenesOf(Converter& converter, const std::vector<QString>& photos,
                                     std::vector<QString>* names = nullptr) {
    std::vector<DiffusionScene> scenes;
    for (const QString& path : photos) {
        const QImage image = DecodedOrNull(path);
        if (!image.isNull()) { // else Measure says it was skipped
            scenes.push_back(SceneOf(converter, image));
            if (names) {
                names->push_back(QFileInfo(path).baseName());
            }
        }
    }
    return scenes;
}

int MeasureDiffusion(const std::vector<QString>& photos) {
    Converter converter;
    constexpr std::size_t kCount = std::size(kVariants);
    std::array<DiffusionSums, kCount> sums{};
    std::printf(
        "\nDiffusion, blurred difference (CIEDE2000 after a blur of one cell) against none, and colour "
        "runs as a multiple of none's, middle square, area average, perceptual, best palette:\n");
    std::printf("%-28s %8s", "photo", "none");
    for (const DiffusionVariant& v : kVariants) {
        std::printf(" | %20.20s", v.name);
    }
    std::printf("\n");
    int count = 0;
    for (const QString& path : photos) {
        const QImage image = DecodedOrNull(path);
        if (image.isNull()) {
            continue; // Measure says it was skipped
        }
        const DiffusionScene scene = SceneOf(converter, image);
        std::printf("%-28.28s %8.3f", qPrintable(QFileInfo(path).baseName()), scene.none);
        for (std::size_t v = 0; v < kCount; ++v) {
            const DiffusionFigures figures = FiguresOf(converter, scene, kVariants[v]);
            std::printf(" | %+6.1f%% runs x%4.2f", figures.change, figures.runs);
            sums[v].Add(figures);
        }
        std::printf("\n");
        ++count;
    }
    if (count == 0) {
        return 0;
    }
    std::printf("%d photos; mean change of the blurred difference, worst photo, mean runs multiple, mean "
                "cells of a far colour (of 1024); the same change against no diffusion in the palette whose "
                "plain pattern looks best from afar:\n",
                count);
    for (std::size_t v = 0; v < kCount; ++v) {
        sums[v].Print(kVariants[v].name, count);
    }
    return 0;
}

// A sweep of the safe diffusion's settings, the summary line of each: strength, cap, margin and the
// ranking (-1: no cap, no margin).
int ExploreDiffusion(const std::vector<QString>& photos) {
    Converter converter;
    const std::vector<DiffusionScene> scenes = ScenesOf(converter, photos);
    if (scenes.empty()) {
        return 0;
    }
    const double strengths[] = {0.5, 0.75, 1.0};
    const double caps[] = {12.0, 20.0, 30.0, 40.0, kUnbounded};
    const double margins[] = {6.0, 10.0, 15.0, 20.0, 30.0, kUnbounded};
    std::printf("\nSafe diffusion sweep, %zu photos (mean change, worst photo, runs, far cells):\n",
                scenes.size());
    for (const DiffusionSpace space : {DiffusionSpace::Lab, DiffusionSpace::LinearLight}) {
        for (const bool afar : {false, true}) {
            for (const double strength : strengths) {
                for (const double cap : caps) {
                    for (const double margin : margins) {
                        const DiffusionVariant variant{
                            "", false, Safe(strength, cap, margin, 0.0, kFloyd, true, space), afar};
                        DiffusionSums sums;
                        for (const DiffusionScene& scene : scenes) {
                            sums.Add(FiguresOf(converter, scene, variant));
                        }
                        char name[64];
                        std::snprintf(name, sizeof name, "%.2f cap %g near %g%s%s", strength,
                                      cap >= kUnbounded ? -1.0 : cap, margin >= kUnbounded ? -1.0 : margin,
                                      space == DiffusionSpace::LinearLight ? " lin" : "",
                                      afar ? " afar" : "");
                        sums.Print(name, static_cast<int>(scenes.size()));
                    }
                }
            }
        }
    }
    return 0;
}

// The clean-up on the default conversion (whole picture, sample points, RGB distance): the best
// palette's runs and mean CIEDE2000 from the box, for each shortest run kept.
int MeasureCleanUp(const std::vector<QString>& photos) {
    Converter converter;
    constexpr int kRuns[] = {1, 2, 3, 4, 5};
    std::array<double, std::size(kRuns)> sumRuns{}, sumDifference{}, worstDifference{}, worstRuns{};
    worstDifference.fill(-1e9);
    worstRuns.fill(-1e9);
    int count = 0;
    int pixelArt = 0;
    std::printf("\nClean-up of the default conversion, best palette: runs and mean CIEDE2000 change for each "
                "shortest run kept\n");
    for (const QString& path : photos) {
        const QImage image = DecodedOrNull(path);
        if (image.isNull()) {
            continue; // Measure says it was skipped
        }
        pixelArt += FindPixelGrid(ViewOf(image)).has_value();
        Surface box;
        SamplePicture(ViewOf(image), false, PictureOptions{}, box);
        const Grid reference = GridOf(box);
        MersenneRandom random(1);
        ConverterSettings settings;
        const ConversionResult plain =
            ConvertBox(box, converter.Palettes(), settings, random, StartingConversion());
        converter.result = plain;
        const int best = plain.rank.best;
        const int runs = RowRunCount(plain.Pattern(best));
        const double difference = MeanDifference(converter.PatternOf(best), reference);
        std::printf("%-28.28s runs %4d  dE %6.3f", qPrintable(QFileInfo(path).baseName()), runs, difference);
        for (std::size_t n = 0; n < std::size(kRuns); ++n) {
            settings.cleanup = kRuns[n];
            converter.result = ConvertBox(box, converter.Palettes(), settings, random, StartingConversion());
            const double runChange = Change(runs, RowRunCount(converter.result.Pattern(best)));
            const double differenceChange =
                Change(difference, MeanDifference(converter.PatternOf(best), reference));
            std::printf(" | <%d: %+6.1f%% runs %+5.2f%% dE", kRuns[n], runChange, differenceChange);
            sumRuns[n] += runChange;
            sumDifference[n] += differenceChange;
            worstRuns[n] = std::max(worstRuns[n], runChange);
            worstDifference[n] = std::max(worstDifference[n], differenceChange);
        }
        std::printf("\n");
        ++count;
    }
    if (count == 0) {
        return 0;
    }
    std::printf("%d photos; mean runs change (least saved), mean difference change (worst):\n", count);
    for (std::size_t n = 0; n < std::size(kRuns); ++n) {
        std::printf(
            "  runs shorter than %d merged: runs %+6.1f%% (%+6.1f%%), difference %+5.2f%% (%+5.2f%%)%s\n",
            kRuns[n], sumRuns[n] / count, worstRuns[n], sumDifference[n] / count, worstDifference[n],
            kRuns[n] == kMenuCleanUpRun ? "  (the menu's)" : "");
    }
    std::printf("Photographs taken for pixel art: %d of %d\n", pixelArt, count);
    return 0;
}

int DiffusionSideBySide(const QString& photo, const QString& out);

// A pattern enlarged, each cell a `scale` x `scale` square.
QImage Enlarged(const Grid& pattern, int scale) {
    QImage image(32 * scale, 32 * scale, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int i = 0; i < 1024; ++i) {
        const Rgb& c = pattern[static_cast<std::size_t>(i)];
        painter.fillRect((i % 32) * scale, (i / 32) * scale, scale, scale, QColor(c.red, c.green, c.blue));
    }
    return image;
}

constexpr int kSheetScale = 12;
constexpr int kSheetSide = 32 * kSheetScale;

// Four pictures of kSheetSide a side in a row, each captioned, saved to `out`.
int SaveSheetOfFour(const QImage (&pictures)[4], const std::string (&captions)[4], const QString& out) {
    constexpr int kGap = 16;
    constexpr int kCaption = 28;
    QImage sheet(4 * kSheetSide + 5 * kGap, kSheetSide + 2 * kGap + kCaption, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setPen(Qt::black);
    for (int i = 0; i < 4; ++i) {
        const int x = kGap + i * (kSheetSide + kGap);
        painter.drawImage(QRect(x, kGap, kSheetSide, kSheetSide), pictures[i]);
        painter.drawText(QRect(x, kGap + kSheetSide + 4, kSheetSide, kCaption), Qt::AlignCenter,
                         QString::fromStdString(captions[i]));
    }
    painter.end();
    return sheet.save(out) ? 0 : 1;
}

int SideBySide(const QString& photo, const QString& out) {
    const QImage image = DecodePictureFile(photo);
    const PixelView view = ViewOf(image);
    Converter converter;
    Surface box;
    SamplePicture(view, false, PictureOptions{}, box);
    const Grid plain = converter.Best(box, PictureOptions{});
    PictureOptions all;
    all.framing = Framing::MiddleSquare;
    all.sampling = Sampling::AreaAverage;
    all.matching = Matching::Perceptual;
    all.dithering = Dithering::ErrorDiffusion;
    SamplePicture(view, false, all, box);
    const Grid improved = converter.Best(box, all);
    PictureOptions undithered = all;
    undithered.dithering = Dithering::None;
    const Grid smooth = converter.Best(box, undithered);
    const FrameRect square = MiddleSquare(image.width(), image.height());

    const QImage pictures[4] = {
        image.copy(square.x, square.y, square.width, square.height)
            .scaled(kSheetSide, kSheetSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
        Enlarged(plain, kSheetScale), Enlarged(smooth, kSheetScale), Enlarged(improved, kSheetScale)};
    const std::string captions[4] = {"The photo's middle square", "Defaults (whole picture squeezed)",
                                     "Middle square, area, perceptual", "The same with error diffusion"};
    return SaveSheetOfFour(pictures, captions, out);
}

int DiffusionSideBySide(const QString& photo, const QString& out) {
    const QImage image = DecodePictureFile(photo);
    Converter converter;
    PictureOptions area;
    area.framing = Framing::MiddleSquare;
    area.sampling = Sampling::AreaAverage;
    Surface frame;
    SamplePicture(ViewOf(image), false, area, frame);
    converter.Convert(frame, Matching::Perceptual, Dithering::None);
    const int best = converter.result.rank.best;
    const Grid none = converter.PatternOf(best);
    const Grid classic = GridOf(converter, best, Diffused(converter, frame, best, kVariants[0]));
    // Medium as the program converts: its own ranking, its best palette.
    ConverterSettings medium;
    medium.matching = Matching::Perceptual;
    medium.dithering = Dithering::ErrorDiffusion;
    converter.result = ConvertClosest(frame, converter.Palettes(), medium, StartingConversion());
    const int mediumBest = converter.result.rank.best;
    const Grid safe = converter.PatternOf(mediumBest);
    const QImage pictures[4] = {Enlarged(GridOf(frame), kSheetScale), Enlarged(none, kSheetScale),
                                Enlarged(classic, kSheetScale), Enlarged(safe, kSheetScale)};
    const std::string palette = "palette " + std::to_string(best);
    const std::string captions[4] = {"The middle square, area average", "No diffusion, " + palette,
                                     "Classic diffusion, " + palette,
                                     "Medium (safe), palette " + std::to_string(mediumBest)};
    return SaveSheetOfFour(pictures, captions, out);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList args = application.arguments().mid(1);
    if (args.size() == 3 && args[0] == "--side-by-side") {
        return SideBySide(args[1], args[2]);
    }
    if (args.size() == 3 && args[0] == "--diffusion-side-by-side") {
        return DiffusionSideBySide(args[1], args[2]);
    }
    const bool explore = !args.isEmpty() && args[0] == "--explore";
    std::vector<QString> photos(args.begin() + (explore ? 1 : 0), args.end());
    if (photos.empty()) {
        const QDir folder("/usr/share/backgrounds");
        for (const QString& name : folder.entryList({"*.jpg", "*.jpeg"}, QDir::Files, QDir::Name)) {
            photos.push_back(folder.filePath(name));
        }
    }
    if (photos.empty()) {
        std::printf("No photographs found in /usr/share/backgrounds (Debian's lomiri-wallpapers-16.04 has "
                    "some): nothing measured.\n");
        return 0;
    }
    if (explore) {
        return ExploreDiffusion(photos);
    }
    const int measured = Measure(photos);
    MeasureDiffusion(photos);
    MeasureCleanUp(photos);
    return measured;
}
