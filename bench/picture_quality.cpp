// Measures how near the patterns come to real photographs, framed "Square from the middle": the best
// palette's mean CIEDE2000 difference from the area-averaged frame, for the original treatment
// ("Sample points" + "RGB distance") against "Area average" + "Perceptual", and, after a light
// Gaussian blur of about one cell of both pattern and frame (how a pattern looks from a step back),
// "Error diffusion" with each kernel against none.
//
//   picture_quality [PHOTO.jpg ...]        (default: every JPEG in /usr/share/backgrounds)
//   picture_quality --side-by-side PHOTO OUT.png
//                                          the defaults, three options and all four, enlarged, side by side
//
// Not a test: it prints figures, and says so and stops when no photographs are there.
#include "convert/CieDe2000.h"
#include "convert/Conversion.h"
#include "convert/ErrorDiffusion.h"
#include "convert/LinearLight.h"
#include "convert/PaletteRanking.h"
#include "convert/PerceptualMatching.h"
#include "convert/PictureFrame.h"
#include "convert/QtGuiPictureDecoder.h"
#include "convert/Sampling.h"
#include "convert/SoftenedView.h"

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

    constexpr int kScale = 12;
    constexpr int kSide = 32 * kScale;
    constexpr int kGap = 16;
    constexpr int kCaption = 28;
    QImage sheet(4 * kSide + 5 * kGap, kSide + 2 * kGap + kCaption, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.drawImage(QRect(kGap, kGap, kSide, kSide),
                      image.copy(square.x, square.y, square.width, square.height)
                          .scaled(kSide, kSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    painter.drawImage(2 * kGap + kSide, kGap, Enlarged(plain, kScale));
    painter.drawImage(3 * kGap + 2 * kSide, kGap, Enlarged(smooth, kScale));
    painter.drawImage(4 * kGap + 3 * kSide, kGap, Enlarged(improved, kScale));
    painter.setPen(Qt::black);
    const char* captions[] = {"The photo's middle square", "Defaults (whole picture squeezed)",
                              "Middle square, area, perceptual", "The same with error diffusion"};
    for (int i = 0; i < 4; ++i) {
        painter.drawText(QRect(kGap + i * (kSide + kGap), kGap + kSide + 4, kSide, kCaption), Qt::AlignCenter,
                         captions[i]);
    }
    painter.end();
    return sheet.save(out) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList args = application.arguments().mid(1);
    if (args.size() == 3 && args[0] == "--side-by-side") {
        return SideBySide(args[1], args[2]);
    }
    std::vector<QString> photos(args.begin(), args.end());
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
    return Measure(photos);
}
