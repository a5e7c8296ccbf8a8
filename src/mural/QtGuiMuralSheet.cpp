#include "mural/QtGuiMuralSheet.h"

#include "palette/QtGuiColor.h"
#include "sheet/QtGuiSheetPainter.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kPdfResolution = 1200;
constexpr int kLargestMuralSide = 2048; // device pixels of the mural's picture, at most

// A box read as a picture is.
struct BoxPicture {
    const CellBox& box;
    PackedColor Pixel(int x, int y) const { return box.Cell(x, y); }
};

} // namespace

void PaintMuralOverview(QPainter& painter, const MuralSheetLayout& layout, double k) {
    const BoxSize size = layout.muralImage.Size();
    const QImage image = PackedImage(BoxPicture{layout.muralImage}, size.columns, size.rows);
    const SheetRect& r = layout.muralPicture;
    const QRectF target(r.left * k, r.top * k, r.width * k, r.height * k);
    // Enlarged here by a whole number, cell by cell, so that no viewer or printer blurs it.
    const int scale = std::clamp(static_cast<int>(std::lround(target.width() / size.columns)), 1,
                                 std::max(1, kLargestMuralSide / std::max(size.columns, size.rows)));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, image.scaled(size.columns * scale, size.rows * scale, Qt::IgnoreAspectRatio,
                                           Qt::FastTransformation));
    PaintSheet(painter, layout.overview, k);
}

QByteArray MuralSheetPdf(const MuralSheetLayout& layout) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfResolution);
        writer.setCreator(QStringLiteral("Tessellon"));
        writer.setTitle(QString::fromStdString(layout.overview.title));
        PrepareSheetPage(writer, layout.overview);
        QPainter painter(&writer);
        const double k = kPdfResolution / 72.0;
        PaintMuralOverview(painter, layout, k);
        for (const SheetLayout& tile : layout.tiles) {
            PrepareSheetPage(writer, tile);
            writer.newPage();
            PaintSheet(painter, tile, k);
        }
    }
    return bytes;
}
