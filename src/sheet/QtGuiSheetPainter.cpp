/*
 * Paints a laid-out sheet through one routine, PaintSheet, whatever the device, with k as the
 * number of device units to a point. Images and PDF pages differ only in how they set up the
 * device and choose k. For text to match the geometry, the device's resolution must agree with k,
 * since fonts are sized in points while boxes and lines are multiplied by k. Saving is separate:
 * finished bytes go to ReplaceFileContents.
 */
#include "sheet/QtGuiSheetPainter.h"

#include "collection/FileReplacement.h"
#include "palette/QtGuiColor.h"
#include "sheet/QtGuiPngWriter.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <map>
#include <span>
#include <utility>

namespace {

constexpr int kPdfResolution = 1200;
constexpr int kLargestPictureSide = 512; // device pixels of the true-colour picture, at most

QRectF Scaled(const SheetRect& r, double k) {
    return {r.left * k, r.top * k, r.width * k, r.height * k};
}

QFont SheetFont(double size, bool bold) {
    QFont font(QStringLiteral("Liberation Sans")); // installed by the setup script
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(size);
    font.setBold(bold);
    return font;
}

// One font and its metrics per size and weight: a sheet uses a handful, each many times.
class FontCache {
public:
    explicit FontCache(QPaintDevice* device) : device_(device) {}

    // References stay valid while the cache lives, because inserting into a std::map does not move
    // its entries; FittingFont and PaintText rely on this.
    const std::pair<QFont, QFontMetricsF>& Get(double size, bool bold) {
        const auto key = std::make_pair(size, bold);
        auto found = fonts_.find(key);
        if (found == fonts_.end()) {
            const QFont font = SheetFont(size, bold);
            // The metrics are tied to the device, since the same point size can have different
            // advances elsewhere.
            found = fonts_.emplace(key, std::make_pair(font, QFontMetricsF(font, device_))).first;
        }
        return found->second;
    }

private:
    QPaintDevice* device_;
    std::map<std::pair<double, bool>, std::pair<QFont, QFontMetricsF>> fonts_;
};

// The font a text is set in on this device. A text the layout fitted can come out a little wider
// where a point is few dots, as fonts there take whole-pixel sizes: it is set that little smaller
// instead of being cut.
const std::pair<QFont, QFontMetricsF>& FittingFont(FontCache& fonts, const SheetText& text,
                                                   const QString& whole, double width) {
    constexpr double kMostShrink = 0.9;
    const auto* chosen = &fonts.Get(text.size, text.bold);
    const double advance = chosen->second.horizontalAdvance(whole);
    // Text that fits, or is too wide for a 10% reduction to help, keeps its size; PaintText then
    // shortens the latter. For width 100, an advance of 105 goes on to shrink (94.5 would fit),
    // but 115 does not (103.5).
    if (advance <= width || advance * kMostShrink > width) {
        return *chosen;
    }
    // Starts at the proportional size and steps down by 2%, as advances need not shrink in
    // proportion. A 10 point text with advance 105 in width 100 tries about 9.52, 9.33 and 9.15.
    // If none fits, the last one tried is used.
    for (double size = text.size * width / advance; size >= text.size * kMostShrink; size *= 0.98) {
        chosen = &fonts.Get(size, text.bold);
        if (chosen->second.horizontalAdvance(whole) <= width) {
            break;
        }
    }
    return *chosen;
}

void PaintText(QPainter& painter, FontCache& fonts, const SheetText& text, double k) {
    const QRectF box = Scaled(text.box, k);
    const QString whole = QString::fromStdString(text.text);
    const auto& [font, metrics] = FittingFont(fonts, text, whole, box.width());
    // Leaves fitting text unchanged; otherwise an ellipsis replaces its end.
    const QString elided = metrics.elidedText(whole, Qt::ElideRight, box.width());
    // Measured after shortening, so right-aligned and centred text is placed by what is really
    // drawn.
    const double advance = metrics.horizontalAdvance(elided);
    const double x = text.align == SheetAlign::Left    ? box.left()
                     : text.align == SheetAlign::Right ? box.right() - advance
                                                       : box.center().x() - advance / 2;
    // Centred on the height of capitals and figures, which is what the eye centres.
    const double baseline = box.center().y() + metrics.capHeight() / 2;
    painter.setFont(font);
    painter.setPen(ToQColor(text.color));
    painter.drawText(QPointF(x, baseline), elided);
}

void PaintPicture(QPainter& painter, const SheetLayout& sheet, double k) {
    const QImage image = PackedImage(sheet.pictureImage, Surface::kSide, Surface::kSide);
    const QRectF target = Scaled(sheet.picture, k);
    // At least one pixel per picture cell, and a cap that bounds the image stored in a PDF; a
    // larger target is stretched by drawImage.
    const int side =
        std::clamp(static_cast<int>(std::lround(target.width())), Surface::kSide, kLargestPictureSide);
    // Enlarged here, cell by cell, so that no viewer or printer blurs it; and kept lossless, as a
    // PDF or a print job would otherwise store it as a JPEG that smears the colours at cell edges.
    painter.save();
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    painter.drawImage(target, image.scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    painter.restore();
}

// The page at `k` pixels to a point, on white.
QImage PageImage(const SheetLayout& sheet, double k) {
    QImage image(static_cast<int>(std::lround(sheet.page.width * k)),
                 static_cast<int>(std::lround(sheet.page.height * k)), QImage::Format_RGB32);
    // Dots per metre from k: 72 points to an inch, 0.0254 metres to an inch, so 300 dpi gives
    // 11811. It must be set before painting, because Qt turns point sizes into pixels with it.
    const int dotsPerMeter = static_cast<int>(std::lround(k * 72 / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintSheet(painter, sheet, k);
    return image;
}

} // namespace

double MeasuredTitleWidth(const std::string& text, double size) {
    // Measured where a point is many dots, so that no hinting rounds the advances.
    constexpr double kDotsPerPoint = 10;
    // The image is never drawn on; it only supplies a resolution of 720 dots per inch. Dividing by
    // 10 turns the measured dots back into points.
    QImage device(1, 1, QImage::Format_RGB32);
    const int dotsPerMeter = static_cast<int>(std::lround(72 * kDotsPerPoint / 0.0254));
    device.setDotsPerMeterX(dotsPerMeter);
    device.setDotsPerMeterY(dotsPerMeter);
    const QFontMetricsF metrics(SheetFont(size, true), &device);
    return metrics.horizontalAdvance(QString::fromStdString(text)) / kDotsPerPoint;
}

SheetLayout MeasuredSheetLayout(const SheetSource& source, const SheetOptions& options) {
    return LayOutSheet(source, options, MeasuredTitleWidth);
}

// Later items cover earlier ones: picture, boxes, lines, then text. The painter's hints, pen and
// brush are left changed.
void PaintSheet(QPainter& painter, const SheetLayout& sheet, double k) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    PaintPicture(painter, sheet, k); // under its frame
    for (const SheetBox& box : sheet.boxes) {
        const QRectF r = Scaled(box.box, k);
        if (box.filled) {
            painter.fillRect(r, ToQColor(box.fill));
        }
        // A zero width must be skipped, since Qt draws a pen of width 0 as a one-pixel line.
        if (box.borderWidth > 0) {
            QPen pen(ToQColor(box.border), box.borderWidth * k);
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r);
        }
    }
    for (const SheetLine& line : sheet.lines) {
        QPen pen(ToQColor(line.color), line.width * k);
        // Ends the line exactly at its end points; Qt's default square cap would add half the
        // width at each end.
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(QPointF(line.x1 * k, line.y1 * k), QPointF(line.x2 * k, line.y2 * k));
    }
    // Made afresh for each sheet, as its metrics hold for this device alone.
    FontCache fonts(painter.device());
    for (const SheetText& text : sheet.texts) {
        PaintText(painter, fonts, text, k);
    }
}

void PrepareSheetPage(QPagedPaintDevice& device, const SheetLayout& sheet) {
    const QPageSize size(sheet.paper == SheetPaper::Letter ? QPageSize::Letter : QPageSize::A4);
    // Without margins the painter's origin is the corner of the paper, which the layout's
    // coordinates assume.
    device.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

QByteArray SheetPdf(const SheetLayout& sheet) {
    // The drawing function captures the sheet by reference, which works because PagesPdf makes all
    // its calls before returning.
    return PagesPdf(sheet.title, {&sheet},
                    [&](int, QPainter& painter, double k) { PaintSheet(painter, sheet, k); });
}

QByteArray PagesPdf(const std::string& title, const std::vector<const SheetLayout*>& pages,
                    const PageDrawing& draw) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope ends the painter first and then the writer, so the document is complete
        // in the buffer before the bytes are returned.
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfResolution);
        writer.setCreator(QStringLiteral("Tessellon"));
        writer.setTitle(QString::fromStdString(title));
        // The first page takes its paper size when the painter starts, so the layout comes first;
        // `pages` must not be empty.
        PrepareSheetPage(writer, *pages.front());
        QPainter painter(&writer);
        for (std::size_t page = 0; page < pages.size(); ++page) {
            if (page > 0) {
                // The new layout has to be set before newPage to apply to the page being started.
                PrepareSheetPage(writer, *pages[page]);
                writer.newPage();
            }
            // 1200 units to an inch is about 16.67 to a point.
            draw(static_cast<int>(page), painter, kPdfResolution / 72.0);
        }
    }
    return bytes;
}

QImage SheetImage(const SheetLayout& sheet, int dpi) {
    return PageImage(sheet, dpi / 72.0);
}

QImage SheetImageToFit(const SheetLayout& sheet, QSize room) {
    // The tighter of the two directions decides, so the page keeps its proportions.
    const double k = std::min(room.width() / sheet.page.width, room.height() / sheet.page.height);
    // The floor keeps the scale above zero when the room is empty.
    return PageImage(sheet, std::max(k, 0.01));
}

QImage ExportImage(const ExportedPicture& picture) {
    return PackedImage(picture, picture.width, picture.height);
}

std::optional<std::string> SaveBytes(const QByteArray& bytes, const std::string& path) {
    // The span only views the array's bytes, without copying them.
    return ReplaceFileContents(path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                               static_cast<std::size_t>(bytes.size())));
}

std::optional<std::string> SavePng(const QImage& image, const std::string& path) {
    const std::optional<std::vector<std::uint8_t>> bytes = EncodePng(image);
    // Encoding finishes before the file is touched, so a failure here leaves an existing file as
    // it was.
    if (!bytes) {
        return std::string("the picture could not be encoded as PNG");
    }
    return ReplaceFileContents(path, *bytes);
}
