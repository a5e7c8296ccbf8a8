/*
 * Runs the converter on the main window's box and stores what it returns in the model. Each
 * conversion passes a lambda to KeepConversion, which supplies the palettes and the painting
 * callback and then copies the result over. ConvertShown and RedoShownConversion sit above them
 * and take the options from main.Picture, so a caller has to update main.Picture and main.Original
 * before calling either.
 */
#include "app/MainWindowConversion.h"

#include <cassert>

namespace {

// Runs `convert` (the converter, handed the painting of each finished palette) on the main window's
// box and keeps what it gives.
template <typename Convert>
void KeepConversion(const Module1& module, MainWindowModel& main, const PreviewPainted& painted,
                    Convert convert) {
    // The finished palette's cells go into main.Converted before the repaint, because
    // RepaintPreview reads the model and not soFar.
    const PaletteFinished paint = [&](int palette, const ConversionResult& soFar) {
        for (int r = 1; r <= 32; ++r) {
            for (int c = 1; c <= 32; ++c) {
                main.Converted(r, c, palette) = soFar.converted(r, c, palette);
            }
        }
        RepaintPreview(module, main, palette);
        if (painted) {
            painted(palette);
        }
    };
    // If convert throws, the scores, the text and HasPaletteError stay as they were, although
    // cells painted by then are already overwritten.
    const ConversionResult result = convert(PalettesInForce{module, module.ColorValid}, paint);
    main.Converted = result.converted;
    main.PaletteError = result.scores;
    // Set only once PaletteError is filled, since MarkedPreviews ranks the scores as soon as this
    // is true.
    main.HasPaletteError = true;
    main.BestText = result.bestText;
}

} // namespace

void ConvertClosest(const Module1& module, MainWindowModel& main, const PreviewPainted& painted) {
    ConvertClosest(module, main, PictureOptions{}, painted);
}

void ConvertClosest(const Module1& module, MainWindowModel& main, const PictureOptions& options,
                    const PreviewPainted& painted) {
    KeepConversion(module, main, painted, [&](const PalettesInForce& palettes, const PaletteFinished& paint) {
        return ConvertClosest(main.Original, palettes,
                              ConverterSettingsOf(ConversionMethod::Closest, options), main.Converted, paint);
    });
}

void ConvertSpeckled(Module1& module, MainWindowModel& main, const PreviewPainted& painted) {
    ConvertSpeckled(module, main, PictureOptions{}, painted);
}

void ConvertSpeckled(Module1& module, MainWindowModel& main, const PictureOptions& options,
                     const PreviewPainted& painted) {
    KeepConversion(module, main, painted, [&](const PalettesInForce& palettes, const PaletteFinished& paint) {
        // module.Random is dereferenced here, so it must point to a generator before a speckled
        // conversion starts.
        return ConvertBox(main.Original, palettes, ConverterSettingsOf(ConversionMethod::Speckled, options),
                          *module.Random, main.Converted, paint);
    });
}

void ConvertShown(Module1& module, MainWindowModel& main, ShownConversion method,
                  const PreviewPainted& painted) {
    assert(method != ShownConversion::None);
    if (method == ShownConversion::Speckled) {
        ConvertSpeckled(module, main, main.Picture, painted);
    } else {
        ConvertClosest(module, main, main.Picture, painted);
    }
    // Recorded last, so a conversion that throws leaves the former method in place.
    main.Shown = method;
}

bool ShownConversionReadsChange(const MainWindowModel& main, const PictureOptions& before) {
    const PictureOptions& now = main.Picture;
    if (main.Shown == ShownConversion::None) {
        return false;
    }
    // Both conversions read the box and clean their patterns up.
    if (!SampleAlike(now, before) || now.cleanup != before.cleanup) {
        return true;
    }
    if (main.Shown == ShownConversion::Speckled) {
        return false;
    }
    // The strength counts only while the options now in force diffuse. Moving it from 80 to 40
    // without diffusion gives false, and switching diffusion on or off is already caught by
    // comparing the dithering.
    const bool diffused = now.dithering == Dithering::ErrorDiffusion;
    return now.matching != before.matching || now.dithering != before.dithering ||
           (diffused && now.ditherStrength != before.ditherStrength);
}

void RedoShownConversion(Module1& module, MainWindowModel& main, const PreviewPainted& painted) {
    if (main.Shown != ShownConversion::None) {
        ConvertShown(module, main, main.Shown, painted);
    }
}
