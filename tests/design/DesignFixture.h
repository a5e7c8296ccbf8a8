#pragma once
// A Design View without a window: shared state in "Vendrick's New", a pattern and a laid-out model.

#include "design/DesignEditor.h"
#include "design/DesignLayout.h"
#include "design/DesignSettings.h"
#include "palette/ColorSets.h"
#include "state/Module1.h"

#include <memory>
#include <vector>

struct DesignFixture {
    explicit DesignFixture(int palette = 1, std::int16_t fill = 15) {
        ChooseColorSet(module, ColorSet::VendrickNew);
        module.Random = std::make_unique<FixedSequenceRandom>(std::vector<float>{0.5f});
        module.CurrentPalette = static_cast<std::int16_t>(palette);
        module.PatternGrid.Fill(fill);
        module.SelectedColor = 15;
    }

    // RefreshDesignView's model work with `options` as typed on the main window.
    void Refresh(DesignViewOptions options = {}) {
        settings = ReadDesignSettings(options);
        typed = options;
        LayOutDesignView(view, module, settings);
    }

    DesignEditor Editor() { return DesignEditor{module, view, PaintOptionsFrom(typed)}; }

    PackedColor Color(int v) const { return module.PaletteColors(v, module.CurrentPalette); }

    Module1 module;
    DesignViewModel view;
    DesignSettings settings;
    DesignViewOptions typed;
};
