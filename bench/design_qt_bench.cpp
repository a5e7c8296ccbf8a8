// Painting the Design View's whole grid at the default options into an offscreen image, and a
// full RefreshDesignView of the window, screen work included. Copy along: switching the colour or
// the row and showing it, against repainting the whole grid for the same switch.
#include "OffscreenApplication.h"
#include "app/MainWindowConversion.h"
#include "app/MainWindowModel.h"
#include "app/QtAppWindows.h"
#include "convert/PaletteRanking.h"
#include "convert/QtGuiPictureDecoder.h"
#include "convert/Sampling.h"
#include "design/CellGridWidget.h"
#include "design/DesignLayout.h"
#include "design/OpenResult.h"
#include "design/frmTemplate.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

QApplication& Application() {
    return OffscreenApplication<QApplication>("design_qt_bench");
}

void FillPattern(Module1& module) {
    ChooseColorSet(module, ColorSet::VendrickNew);
    module.CurrentPalette = 4;
    for (int r = 1; r <= 32; ++r) {
        for (int c = 1; c <= 32; ++c) {
            module.PatternGrid(r, c) = static_cast<std::int16_t>((r * 5 + c * 3) % 15 + 1);
        }
    }
}

void PaintGrid(benchmark::State& state, bool numbers) {
    Application();
    Module1 module;
    FillPattern(module);
    DesignViewModel view;
    DesignViewOptions options;
    options.Numbers = numbers;
    LayOutDesignView(view, module, ReadDesignSettings(options));
    QImage image(461, 461, QImage::Format_RGB32);
    LabelTextCache texts;
    for (auto _ : state) {
        QPainter painter(&image);
        CellGridWidget::PaintGrid(painter, view, QRectF(0, 0, 461, 461), texts);
    }
}
void PaintWholeGrid(benchmark::State& state) {
    PaintGrid(state, true);
}
BENCHMARK(PaintWholeGrid)->Unit(benchmark::kMillisecond);

void PaintWholeGridWithoutNumbers(benchmark::State& state) {
    PaintGrid(state, false);
}
BENCHMARK(PaintWholeGridWithoutNumbers)->Unit(benchmark::kMillisecond);

// The program's shared state and windows on the offscreen platform, with no main window.
struct Windows {
    explicit Windows(void (*fill)(Module1&)) {
        Application();
        fill(module);
    }
    ~Windows() { app.CloseSecondaryWindows(); }
    Module1 module;
    QtPlatform platform;
    CdlgEx dialog{QDir::currentPath().toStdString()};
    AppWindows app{module, platform, dialog};
};

void RefreshTheWindow(benchmark::State& state) {
    Windows w(FillPattern);
    for (auto _ : state) {
        w.app.RefreshDesignView();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(RefreshTheWindow)->Unit(benchmark::kMillisecond);

// A pattern as a photo gives it: a detailed 1600 x 1200 picture sampled and converted by nearest
// colour, shown in the palette that reproduces it best.
void FillPhotoPattern(Module1& module) {
    ChooseColorSet(module, ColorSet::VendrickNew);
    module.ColorValid.Fill(-1);
    QImage photo(1600, 1200, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const unsigned noise =
                (static_cast<unsigned>(x) * 2654435761u ^ static_cast<unsigned>(y) * 40503u) >> 26;
            line[x] = qRgb((x / 7 + noise) % 256, (y / 5 + noise) % 256, ((x + y) / 11 + 2 * noise) % 256);
        }
    }
    auto main = std::make_unique<MainWindowModel>();
    SamplePicture(ViewOf(photo), false, main->Original);
    ConvertClosest(module, *main);
    OpenResult(module, main->Converted, RankPalettes(main->PaletteError).best);
}

int LookChanges(const CopyAlongLook& before, const CopyAlongLook& after) {
    int changed = 0;
    for (int n = 1; n <= 1024; ++n) {
        changed += before(n) == after(n) ? 0 : 1;
    }
    return changed;
}

// The copy-along window on the photo's pattern: each step is N by colour, Down and Up in turn by
// row, shown on the screen; with `wholeGrid` the whole grid is repainted for it, as the anchor.
void CopyAlongSwitch(benchmark::State& state, CopyAlongWay way, bool wholeGrid) {
    Windows w(FillPhotoPattern);
    const Module1& module = w.module;
    w.app.RefreshDesignView();
    frmTemplate& view = *w.app.designView;
    view.cmdCopyAlong_Click(true);
    if (way == CopyAlongWay::ByRow) {
        view.CopyAlong_WayClick(way);
        view.CopyAlong_KeyPress(CopyAlongKey::Down);
    }
    QCoreApplication::processEvents();
    long changed = 0;
    long steps = 0;
    for (auto _ : state) {
        const CopyAlongLook before = view.Model().copyAlong.look;
        const bool back = way == CopyAlongWay::ByRow && steps % 2 == 1;
        view.CopyAlong_KeyPress(way == CopyAlongWay::ByColor ? CopyAlongKey::NextColor
                                : back                       ? CopyAlongKey::Up
                                                             : CopyAlongKey::Down);
        if (wholeGrid) {
            view.Grid().update();
        }
        QCoreApplication::processEvents();
        changed += LookChanges(before, view.Model().copyAlong.look);
        ++steps;
    }
    state.counters["cells"] = static_cast<double>(changed) / static_cast<double>(std::max(1L, steps));
    state.counters["colours"] = static_cast<double>(
        ColorsUsed(module.PatternGrid, view.Model().copyAlong.progress, ColorOrder::Number).size());
}

BENCHMARK_CAPTURE(CopyAlongSwitch, NextColour, CopyAlongWay::ByColor, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CopyAlongSwitch, NextColourWholeGrid, CopyAlongWay::ByColor, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CopyAlongSwitch, NextRow, CopyAlongWay::ByRow, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CopyAlongSwitch, NextRowWholeGrid, CopyAlongWay::ByRow, true)
    ->Unit(benchmark::kMillisecond);

} // namespace
