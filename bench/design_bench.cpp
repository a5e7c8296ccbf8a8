// The Design View's model work: a full refresh at the default options, and the operations that
// change every cell (a fill over the whole grid, a clear, the two mirrors, an undo).
#include "design/DesignLayout.h"
#include "design/PaintTools.h"
#include "design/PatternEdits.h"
#include "design/PatternUndo.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Design {
    Design() {
        ChooseColorSet(module, ColorSet::VendrickNew);
        module.CurrentPalette = 4;
        module.SelectedColor = 9;
        for (int r = 1; r <= 32; ++r) {
            for (int c = 1; c <= 32; ++c) {
                module.PatternGrid(r, c) = static_cast<std::int16_t>((r * 5 + c * 3) % 15 + 1);
            }
        }
        Refresh();
    }
    void Refresh() {
        DesignViewOptions options;
        LayOutDesignView(view, module, ReadDesignSettings(options));
    }
    DesignEditor Editor() { return DesignEditor{module, view, PaintOptions{}}; }

    Module1 module;
    DesignViewModel view;
};

void RefreshAtDefaultOptions(benchmark::State& state) {
    Design d;
    for (auto _ : state) {
        d.Refresh();
        benchmark::DoNotOptimize(d.view);
    }
}
BENCHMARK(RefreshAtDefaultOptions)->Unit(benchmark::kMicrosecond);

void FillWholeGrid(benchmark::State& state) {
    Design d;
    d.module.PatternGrid.Fill(3);
    DesignEditor editor = d.Editor();
    d.view.tool = PaintTool::Fill;
    int color = 1;
    for (auto _ : state) {
        d.module.SelectedColor = static_cast<std::int16_t>(color);
        CellMouseDown(editor, CellNumber(16, 16), MouseButton::Left); // one colour: all 1024 cells
        color = color % 15 + 1;
    }
}
BENCHMARK(FillWholeGrid)->Unit(benchmark::kMicrosecond);

void Clear(benchmark::State& state) {
    Design d;
    DesignEditor editor = d.Editor();
    for (auto _ : state) {
        ClearPattern(editor);
    }
}
BENCHMARK(Clear)->Unit(benchmark::kMicrosecond);

void MirrorBothWays(benchmark::State& state) {
    Design d;
    DesignEditor editor = d.Editor();
    for (auto _ : state) {
        MirrorHorizontally(editor);
        MirrorVertically(editor);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 2);
}
BENCHMARK(MirrorBothWays)->Unit(benchmark::kMicrosecond);

void Undo(benchmark::State& state) {
    Design d;
    DesignEditor editor = d.Editor();
    SaveUndo(editor);
    for (auto _ : state) {
        RestoreUndo(editor);
    }
}
BENCHMARK(Undo)->Unit(benchmark::kMicrosecond);

} // namespace
