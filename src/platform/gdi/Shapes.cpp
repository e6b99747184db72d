/*
 * Draws filled rectangles, outlined rectangles and lines to the exact pixel. Outlines are built
 * from four filled bands instead of a stroked pen. One-pixel lines are plotted point by point, so
 * Qt's pen geometry and smoothing never shift a pixel.
 */
#include "platform/gdi/Shapes.h"

#include <QPainter>
#include <QPen>

#include <cstdlib>
#include <vector>

namespace platform::gdi {

void FillRect(QPainter& painter, const Rect& rect, const QBrush& brush) {
    if (rect.IsRectEmpty())
        return;
    painter.fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), brush);
}

void Rectangle(QPainter& painter, const Rect& rect, const GdiPen& pen, const QBrush& brush) {
    if (rect.IsRectEmpty())
        return;
    if (pen.style == GdiPen::Null || pen.width <= 0) {
        if (brush.style() != Qt::NoBrush)
            FillRect(painter, Rect{rect.left, rect.top, rect.right - 1, rect.bottom - 1}, brush);
        return;
    }
    const int w = pen.width;
    if (brush.style() != Qt::NoBrush)
        FillRect(painter, Rect{rect.left + w, rect.top + w, rect.right - w, rect.bottom - w}, brush);
    const QBrush ink(pen.colour);
    // Each band is clamped to the rectangle, so a pen wider than half the rectangle fills it with
    // the pen colour and does not spill outside.
    FillRect(painter, Rect{rect.left, rect.top, rect.right, std::min(rect.bottom, rect.top + w)}, ink);
    FillRect(painter, Rect{rect.left, std::max(rect.top, rect.bottom - w), rect.right, rect.bottom}, ink);
    FillRect(painter, Rect{rect.left, rect.top, std::min(rect.right, rect.left + w), rect.bottom}, ink);
    FillRect(painter, Rect{std::max(rect.left, rect.right - w), rect.top, rect.right, rect.bottom}, ink);
}

void Line(QPainter& painter, QPoint from, QPoint to, const GdiPen& pen) {
    // A zero-length line draws nothing because the end point is excluded.
    if (pen.style == GdiPen::Null || pen.width <= 0 || from == to)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (pen.width == 1) {
        // Bresenham, stopping before the end point.
        std::vector<QPoint> points;
        int x = from.x(), y = from.y();
        // Error-term stepping with dy kept negative: each step moves x, y or both, depending on
        // how twice the error compares with dy and dx.
        const int dx = std::abs(to.x() - x), sx = x < to.x() ? 1 : -1;
        const int dy = -std::abs(to.y() - y), sy = y < to.y() ? 1 : -1;
        int err = dx + dy;
        // The loop stops on reaching `to` before adding it, so (0,0) to (3,1) plots (0,0), (1,0)
        // and (2,1).
        while (!(x == to.x() && y == to.y())) {
            points.emplace_back(x, y);
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
        // A cosmetic pen of width 0 draws each point as one device pixel whatever the painter's
        // transform.
        QPen cosmetic(pen.colour, 0);
        cosmetic.setCosmetic(true);
        painter.setPen(cosmetic);
        painter.drawPoints(points.data(), int(points.size()));
    } else {
        // Flat caps end the band at the two end points instead of extending it by half the width.
        QPen wide(pen.colour, pen.width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        painter.setPen(wide);
        painter.drawLine(from, to);
    }
    painter.restore();
}

}  // namespace platform::gdi
