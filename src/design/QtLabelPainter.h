#pragma once
// Paints the Design View's label models (cells, legend entries, bars) at their fractional places.

#include "design/DesignViewModel.h"
#include "palette/QtGuiColor.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QStaticText>
#include <map>
#include <string>
#include <utility>

class QPainter;

// The face that stands in for "Small Fonts", at `points`.
QFont CellFont(double points);

// Where a place lies, sizes below zero drawn as zero.
QRectF PlaceRect(const ControlPlace& place);

// The smallest whole-pixel rectangle holding `rect`.
QRect OuterPixels(const QRectF& rect);

// Captions laid out once per text and font size: a grid shows the same few numbers a thousand times.
class LabelTextCache {
public:
    const QStaticText& Text(const std::string& caption, double fontSize, const QFont& font);

private:
    std::map<std::pair<std::string, double>, QStaticText> texts_;
};

// Draws labels one after another: background, a single black line as border, the caption centred
// and clipped. It keeps the painter's font and pen between labels that share them.
class LabelPainter {
public:
    LabelPainter(QPainter& painter, LabelTextCache& texts);
    void Paint(const LabelModel& label);

private:
    QPainter& painter_;
    LabelTextCache& texts_;
    double fontSize_ = -1;
    PackedColor textColor_ = -1;
};
