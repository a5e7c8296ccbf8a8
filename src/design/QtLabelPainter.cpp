/*
 * Paints label models at fractional positions, with costs kept low for grids of many similar
 * cells. Caption layouts come from a cache that can outlive a single painter, while LabelPainter
 * remembers the font size and text colour it last set and skips setting them again. That memory
 * holds only as long as nobody else changes the painter's font or pen between two labels.
 */
#include "design/QtLabelPainter.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

QFont CellFont(double points) {
    QFont font;
    font.setFamilies({"Liberation Sans", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    return font;
}

QRectF PlaceRect(const ControlPlace& place) {
    return {place.left, place.top, std::max(0.0, place.width), std::max(0.0, place.height)};
}

// Edges are rounded outwards one by one, not the size: left 10.4 and right 15.6 give 10 to 16, so
// 6 pixels.
QRect OuterPixels(const QRectF& rect) {
    const int left = static_cast<int>(std::floor(rect.left()));
    const int top = static_cast<int>(std::floor(rect.top()));
    const int right = static_cast<int>(std::ceil(rect.right()));
    const int bottom = static_cast<int>(std::ceil(rect.bottom()));
    return {left, top, right - left, bottom - top};
}

const QStaticText& LabelTextCache::Text(const std::string& caption, double fontSize, const QFont& font) {
    constexpr std::size_t kMostTexts = 512; // any caption may come, but few do
    // The font is not part of the key, so callers must pass the same face for a given size, as
    // LabelPainter does through CellFont.
    auto key = std::make_pair(caption, fontSize);
    auto found = texts_.find(key);
    if (found == texts_.end()) {
        if (texts_.size() >= kMostTexts) {
            // Clearing ends the life of the texts returned before, so a returned reference is to
            // be used before the next call.
            texts_.clear();
        }
        QStaticText text(QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())));
        text.setTextFormat(Qt::PlainText);
        text.setPerformanceHint(QStaticText::AggressiveCaching);
        text.prepare(QTransform(), font);
        found = texts_.emplace(std::move(key), std::move(text)).first;
    }
    return found->second;
}

LabelPainter::LabelPainter(QPainter& painter, LabelTextCache& texts) : painter_(painter), texts_(texts) {}

void LabelPainter::Paint(const LabelModel& label) {
    const QRectF rect = PlaceRect(label.place);
    if (!label.place.visible || rect.isEmpty()) {
        return;
    }
    painter_.fillRect(rect, ToQColor(label.background));
    if (label.border) {
        painter_.setPen(QPen(Qt::black, 1));
        painter_.setBrush(Qt::NoBrush);
        // A pen 1 wide is centred on its path; moving the path in by half a pixel keeps the line
        // inside the label's rectangle.
        painter_.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
        // The border has replaced the caption's pen, so the remembered colour no longer holds and
        // the next caption must set its own.
        textColor_ = -1;
    }
    if (label.caption.empty()) {
        return;
    }
    if (label.fontSize != fontSize_) {
        painter_.setFont(CellFont(label.fontSize));
        fontSize_ = label.fontSize;
    }
    if (label.textColor != textColor_) {
        painter_.setPen(ToQColor(label.textColor));
        textColor_ = label.textColor;
    }
    const QStaticText& text = texts_.Text(label.caption, label.fontSize, painter_.font());
    const QSizeF size = text.size();
    const QPointF at(rect.center().x() - size.width() / 2, rect.center().y() - size.height() / 2);
    // A caption that fits needs no clipping and is spared the save and restore. In the other case
    // restore returns the font and pen set above, so the remembered values still match.
    if (size.width() <= rect.width() && size.height() <= rect.height()) {
        painter_.drawStaticText(at, text);
        return;
    }
    painter_.save();
    painter_.setClipRect(rect, Qt::IntersectClip);
    painter_.drawStaticText(at, text);
    painter_.restore();
}
