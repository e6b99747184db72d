/*
 * Builds a rounded-rectangle region by painting the shape into a one-bit mask, turning the set
 * pixels into a region and moving that region to the rectangle's corner.
 */
#include "platform/gdi/RoundRegion.h"

#include <QBitmap>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace platform::gdi {

QRegion CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
    // Reversed corners are put in order, so (10, 0, 0, 5) gives the same region as (0, 0, 10, 5).
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    const int w = right - left, h = bottom - top;
    if (w <= 0 || h <= 0)
        return QRegion();
    // The ellipse sizes are diameters capped to the rectangle, and half of each becomes a corner
    // radius; a 20 by 8 ellipse in a 10 by 30 rectangle gives radii 5 and 4.
    const double rx = std::clamp(ellipseWidth, 0, w) / 2.0;
    const double ry = std::clamp(ellipseHeight, 0, h) / 2.0;
    // A zero ellipse dimension gives square corners without building a mask.
    if (rx <= 0 || ry <= 0)
        return QRegion(left, top, w, h);
    // Rasterised without smoothing, so the region holds whole pixels only.
    QBitmap mask(w, h);
    mask.fill(Qt::color0);
    {
        // The painter is scoped so that it ends before the mask is read into a region.
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::color1);
        QPainterPath path;
        path.addRoundedRect(QRectF(0, 0, w, h), rx, ry);
        painter.drawPath(path);
    }
    QRegion region(mask);
    region.translate(left, top);
    return region;
}

}  // namespace platform::gdi
