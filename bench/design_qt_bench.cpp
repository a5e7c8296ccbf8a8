// Painting the Design View's whole grid at the default options into an offscreen image, and a
// full RefreshDesignView of the window, screen work included.
#include "app/QtAppWindows.h"
#include "design/CellGridWidget.h"
#include "design/DesignLayout.h"
#include "design/frmTemplate.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

QApplication& Application() {
    static int argc = 1;
    static char name[] = "design_qt_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    return application;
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

void RefreshTheWindow(benchmark::State& state) {
    Application();
    Module1 module;
    FillPattern(module);
    QtPlatform platform;
    CdlgEx dialog(QDir::currentPath().toStdString());
    AppWindows app(module, platform, dialog);
    for (auto _ : state) {
        frmTemplate::RefreshDesignView(app);
        QCoreApplication::processEvents();
    }
    app.CloseSecondaryWindows();
}
BENCHMARK(RefreshTheWindow)->Unit(benchmark::kMillisecond);

} // namespace
