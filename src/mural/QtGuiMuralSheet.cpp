#include "mural/QtGuiMuralSheet.h"

#include "palette/QtGuiColor.h"
#include "sheet/QtGuiSheetPainter.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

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
    std::vector<const SheetLayout*> pages = {&layout.overview};
    for (const SheetLayout& tile : layout.tiles) {
        pages.push_back(&tile);
    }
    return PagesPdf(layout.overview.title, pages, [&](int page, QPainter& painter, double k) {
        if (page == 0) {
            PaintMuralOverview(painter, layout, k);
        } else {
            PaintSheet(painter, layout.tiles[static_cast<std::size_t>(page - 1)], k);
        }
    });
}
