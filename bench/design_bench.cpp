// The Design View's model work: a full refresh at the default options, and the operations that
// change every cell (a fill over the whole grid, a clear, the two mirrors, an undo).
#include "design/DesignLayout.h"
#include "design/PaintTools.h"
#include "design/PatternEdits.h"
#include "design/PatternUndo.h"
#include "design/TickMemoryFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

// Times the Design View's model without a window: laying out the view, filling, clearing,
// mirroring, undoing, and saving the tick memory. Each benchmark of the view starts from its own
// Design, which holds a module and the view laid out from it. Edits go through a DesignEditor made
// from that pair, so the Design must outlive its editor.
struct Design {
    Design() {
        ChooseColorSet(module, ColorSet::VendrickNew);
        module.CurrentPalette = 4;
        module.SelectedColor = 9;
        for (int r = 1; r <= 32; ++r) {
            for (int c = 1; c <= 32; ++c) {
                // Gives colours 1 to 15 with neighbours that differ: cell (1, 1) gets 8 % 15 + 1 =
                // 9, the cell to its right 12 and the one below it 14.
                module.PatternGrid(r, c) = static_cast<std::int16_t>((r * 5 + c * 3) % 15 + 1);
            }
        }
        // Comes last because the layout reads the palette, colour and grid set above.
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
        // Steps through 1 to 15 and back to 1, so a fill never uses the colour the grid already
        // has; the first puts 1 over the 3 set above.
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
    // Counts each mirror as one item, so the reported rate is per mirror and not per pair.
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

// A paint click and its Undo with the history full: the copy goes in, the oldest goes out.
void PaintAndUndoWithAFullHistory(benchmark::State& state) {
    Design d;
    DesignEditor editor = d.Editor();
    // Ten clicks more than the history has steps, all made before the timing starts.
    for (std::size_t i = 0; i < UndoHistory::kSteps + 10; ++i) {
        d.module.SelectedColor = static_cast<std::int16_t>(i % 14 + 1);
        CellMouseDown(editor, static_cast<int>(i % 1024) + 1, MouseButton::Left);
    }
    int n = 1;
    for (auto _ : state) {
        d.module.SelectedColor = static_cast<std::int16_t>(n % 14 + 1);
        CellMouseDown(editor, n, MouseButton::Left);
        RestoreUndo(editor);
        // Moves to the next cell and wraps within the grid: 1023 gives 1024, and 1024 gives 1.
        n = n % 1024 + 1;
    }
}
BENCHMARK(PaintAndUndoWithAFullHistory)->Unit(benchmark::kMicrosecond);

// What one tick costs on disk at the most: the whole memory of patterns written and synced.
void SaveAFullTickMemory(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tessellon-tick-bench";
    TickMemoryFile file((folder / "copy-along-ticks").string());
    PatternTable pattern;
    pattern.Fill(15);
    CellTicks ticks;
    ticks.set(0);
    for (std::size_t i = 0; i < TickMemory::kPatterns; ++i) {
        // Turns one more cell from 15 to 3 on each pass, so every remembered pattern differs from
        // the earlier ones. Index 33 is row 2, column 2. This needs kPatterns to be at most 1024,
        // as index 1024 would be row 33.
        pattern(static_cast<int>(i / 32) + 1, static_cast<int>(i % 32) + 1) = 3;
        file.Memory().Remember(TickKey(pattern), ticks);
    }
    for (auto _ : state) {
        // Save returns something true when it failed.
        if (file.Save()) {
            state.SkipWithError("the file could not be written");
            break;
        }
    }
    // Reached after a failed save as well, since the loop is left with break and not return.
    std::filesystem::remove_all(folder);
}
BENCHMARK(SaveAFullTickMemory)->Unit(benchmark::kMicrosecond);

} // namespace
