// Filling the collection window's list with a full collection of 32768 names, and the first paint.
#include "OffscreenApplication.h"
#include "app/QtAppWindows.h"
#include "collection/CollectionOperations.h"
#include "collection/PatternName.h"
#include "collection/frmACS.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <benchmark/benchmark.h>

namespace {

// Puts kMaxAcsEntries records into the shared module, opens the collection window on them and
// times refilling its list, with and without painting. Each benchmark builds its own FullApp,
// whose constructor asks for the QApplication before showing the window.
QApplication& Application() {
    return OffscreenApplication<QApplication>("collection_qt_bench");
}

struct FullApp {
    FullApp() : dialog(QDir::currentPath().toStdString()), app(module, platform, dialog) {
        Application();
        std::vector<PatternRecord> records(kMaxAcsEntries);
        for (std::size_t i = 0; i < records.size(); ++i) {
            records[i].Name = StoreName("temp " + std::to_string(i));
            records[i].Palette = 1;
            // 0x11 is 16 * 1 + 1, so both halves of each byte hold 1.
            records[i].Bitmap.fill(0x11);
        }
        ReplaceCollection(module, std::move(records));
        app.ShowCollection();
    }
    // Runs before the members are destroyed, so the windows close while the module, platform and
    // dialog still exist.
    ~FullApp() { app.CloseSecondaryWindows(); }

    // Declaration order matters: app is built from the three members above it and is destroyed
    // before them.
    Module1 module;
    QtPlatform platform;
    CdlgEx dialog;
    AppWindows app;
};

void RefreshFullList(benchmark::State& state) {
    FullApp f;
    for (auto _ : state) {
        f.app.RefreshCollectionList(-1);
    }
    auto* list = static_cast<QListWidget*>(f.app.collection->Control("lstNames"));
    if (list->count() != kMaxAcsEntries) {
        state.SkipWithError("list not full");
    }
}
BENCHMARK(RefreshFullList)->Unit(benchmark::kMillisecond);

void RefreshAndPaintFullList(benchmark::State& state) {
    FullApp f;
    for (auto _ : state) {
        f.app.RefreshCollectionList(-1);
        // grab() renders the window into a pixmap at once, so painting is timed without an event
        // loop.
        benchmark::DoNotOptimize(f.app.collection->grab());
    }
}
BENCHMARK(RefreshAndPaintFullList)->Unit(benchmark::kMillisecond);

} // namespace
