#pragma once
// A started program for the conversion tests, with a fixed random sequence and helpers to set palette
// colours and the box.

#include "app/MainWindowConversion.h"
#include "app/MainWindowModel.h"
#include "app/StartUp.h"
#include "state/Module1.h"

#include <random>
#include <vector>

struct Converting {
    Module1 module;
    MainWindowModel main;
    FixedSequenceRandom* random = nullptr;

    explicit Converting(std::vector<float> sequence = {0.5f}) {
        auto fixed = std::make_unique<FixedSequenceRandom>(std::move(sequence));
        random = fixed.get();
        RunStartUp(module, main, std::move(fixed));
    }
    // The same tables and box as `other` (the random generator is not shared).
    void CopyFrom(const Converting& other) {
        static_cast<ColorTables&>(module) = other.module;
        module.ColorValid = other.module.ColorValid;
        main = other.main;
    }
    void SetColor(int k, int p, int r, int g, int b) {
        module.PaletteRed(k, p) = r;
        module.PaletteGreen(k, p) = g;
        module.PaletteBlue(k, p) = b;
        module.PaletteColors(k, p) = PackColor(r, g, b);
    }
    // A smooth gradient over the box, blue-green to orange, that every palette renders in bands.
    void SmoothGradient() {
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                main.Original.SetPixel(x, y, PackColor(40 + 5 * x, 60 + 4 * y, 200 - 3 * x - 2 * y));
            }
        }
    }
    // Every colour of palette p black, so that the colours a case sets stand out.
    void BlackPalette(int p) {
        for (int k = 1; k <= 15; ++k) {
            SetColor(k, p, 0, 0, 0);
        }
    }
    void FillPicture(PackedColor color) { main.Original.Fill(color); }
    void VariedPicture(unsigned seed) {
        std::mt19937 engine(seed);
        std::uniform_int_distribution<int> component(0, 255);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                main.Original.SetPixel(x, y,
                                       PackColor(component(engine), component(engine), component(engine)));
            }
        }
    }
};
