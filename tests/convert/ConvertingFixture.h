#pragma once
// A started program for the conversion tests, with helpers to set palette colours and the box.

#include "app/MainWindowModel.h"
#include "app/Module1.h"
#include "app/StartUp.h"

#include <random>

struct ConvertingFixture {
    Module1 module;
    MainWindowModel main;

    ConvertingFixture() {
        RunStartUp(module, main, std::make_unique<FixedSequenceRandom>(std::vector<float>{0.5f}));
    }
    // The same tables and box as `other` (the random generator is not shared).
    void CopyFrom(const ConvertingFixture& other) {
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
