// A design sheet laid out and drawn the way the window and tessellon-cli make one: to a PDF, and to a
// 300 DPI picture with and without its PNG encoding; a picture export at the default 8x for scale.
#include "OffscreenApplication.h"
#include "sheet/PictureExport.h"
#include "sheet/QtGuiPngWriter.h"
#include "sheet/QtGuiSheetPainter.h"
#include "sheet/SheetLayout.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QGuiApplication& Application() {
    return OffscreenApplication<QGuiApplication>("sheet_qt_bench");
}

// Every colour in use, in runs of different lengths, as a converted picture gives.
SheetSource BusyPattern() {
    ColorTables tables;
    ChooseColorSet(tables, ColorSet::VendrickNew);
    PatternTable pattern;
    for (int r = 1; r <= 32; ++r) {
        for (int c = 1; c <= 32; ++c) {
            pattern(r, c) = static_cast<std::int16_t>((r * 5 + c / 3) % 15 + 1);
        }
    }
    return MakeSheetSource(tables, ColorSet::VendrickNew, 4, pattern, "Sample Dog");
}

SheetOptions Options(benchmark::State& state) {
    return {SheetPaper::A4, state.range(0) == 0 ? SheetStyle::Printer : SheetStyle::Colour,
            UnusedColors::Faint};
}

void SheetToPdf(benchmark::State& state) {
    Application();
    const SheetSource source = BusyPattern();
    for (auto _ : state) {
        const QByteArray pdf = SheetPdf(LayOutSheet(source, Options(state)));
        benchmark::DoNotOptimize(pdf.data());
    }
}
BENCHMARK(SheetToPdf)->Arg(0)->Arg(1)->ArgName("colour")->Unit(benchmark::kMillisecond);

void SheetTo300DpiPicture(benchmark::State& state) {
    Application();
    const SheetSource source = BusyPattern();
    for (auto _ : state) {
        const QImage image = SheetImage(LayOutSheet(source, Options(state)), kDefaultSheetDpi);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(SheetTo300DpiPicture)->Arg(0)->Arg(1)->ArgName("colour")->Unit(benchmark::kMillisecond);

void SheetTo300DpiPng(benchmark::State& state) {
    Application();
    const SheetSource source = BusyPattern();
    const QTemporaryDir dir;
    const std::string path = dir.filePath("sheet.png").toStdString();
    for (auto _ : state) {
        // Written as the window and the command line write it, through a file renamed into place.
        const auto failure = SavePng(SheetImage(LayOutSheet(source, Options(state)), kDefaultSheetDpi), path);
        benchmark::DoNotOptimize(failure);
    }
}
BENCHMARK(SheetTo300DpiPng)->Arg(0)->Arg(1)->ArgName("colour")->Unit(benchmark::kMillisecond);

// The anchor: the same picture encoded by Qt's own PNG writer at quality 80 (zlib's fastest effort,
// every filter tried on every row), as sheets were written before.
void SheetTo300DpiPngThroughQt(benchmark::State& state) {
    Application();
    const SheetSource source = BusyPattern();
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        SheetImage(LayOutSheet(source, Options(state)), kDefaultSheetDpi).save(&buffer, "PNG", 80);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(SheetTo300DpiPngThroughQt)->Arg(0)->Arg(1)->ArgName("colour")->Unit(benchmark::kMillisecond);

// The sheet window's preview, drawn again after every edit while the window is on the screen: the
// page fitted to the room a new window gives it on a 1080-line screen, against the fixed 50 DPI
// preview it replaced.
void SheetPreviewFitted(benchmark::State& state) {
    Application();
    const SheetSource source = BusyPattern();
    for (auto _ : state) {
        const QImage image = SheetImageToFit(MeasuredSheetLayout(source, Options(state)), QSize(608, 858));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(SheetPreviewFitted)->Arg(0)->Arg(1)->ArgName("colour")->Unit(benchmark::kMillisecond);

void SheetPreviewAt50Dpi(benchmark::State& state) {
    Application();
    const SheetSource source = BusyPattern();
    for (auto _ : state) {
        const QImage image = SheetImage(LayOutSheet(source, Options(state)), 50);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(SheetPreviewAt50Dpi)->Arg(0)->Arg(1)->ArgName("colour")->Unit(benchmark::kMillisecond);

void ExportPictureAt8x(benchmark::State& state) {
    Application();
    const SheetSource source = BusyPattern();
    for (auto _ : state) {
        const auto bytes = EncodePng(ExportImage(RenderExportPicture(source, {kDefaultExportScale, true})));
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(ExportPictureAt8x)->Unit(benchmark::kMillisecond);

} // namespace
