#pragma once

#include "platform/gdi/LogFont.h"

#include <QBrush>
#include <QColor>
#include <QPoint>

class QPainter;

namespace platform::gdi {

// A pen as the drawing code selects one: solid with a width in device pixels, or the null pen.
struct GdiPen {
    enum Style { Solid, Null };
    Style style = Solid;
    QColor colour = Qt::black;
    int width = 1;

    static GdiPen SolidPen(const QColor& c, int w = 1) { return {Solid, c, w}; }
    static GdiPen NullPen() { return {Null, Qt::black, 0}; }
};

// Fills the pixels from (left, top) up to but excluding (right, bottom).
void FillRect(QPainter& painter, const Rect& rect, const QBrush& brush);

// Outlines with the pen inside the rectangle (the outline's right and bottom pixels are
// right - 1 and bottom - 1) and fills the inside with the brush; with the null pen the filled
// area is one pixel narrower and lower, so that adjacent cells share their edges.
// Qt::NoBrush fills nothing.
void Rectangle(QPainter& painter, const Rect& rect, const GdiPen& pen, const QBrush& brush);

// A line from `from` towards `to`, without its end point, in the pen's colour; never smoothed.
// Wider pens draw a flat-ended band along the line.
void Line(QPainter& painter, QPoint from, QPoint to, const GdiPen& pen);

}  // namespace platform::gdi
