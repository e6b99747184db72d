/*
 * Builds the frame pattern bitmap once as a vertical colour ramp and paints the four bands of a
 * hover frame with it as a tiling brush.
 */
#include "platform/gdi/FramePattern.h"

#include "platform/gdi/Shapes.h"

#include <QPainter>

#include <cmath>

namespace platform::gdi {

const QImage& FramePatternBitmap() {
    // A static local initialiser runs once, even when threads race on the first call; every later
    // call returns the same image.
    static const QImage bitmap = [] {
        QImage image(kFramePatternWidth, kFramePatternHeight, QImage::Format_RGB888);
        const int last = kFramePatternHeight - 1;
        for (int y = 0; y < kFramePatternHeight; ++y) {
            // Row y gets a + (b - a) * y / last, rounded half away from zero, so row 0 is exactly
            // the top colour and row 52 exactly the bottom one; for red, row 26 gets 179 - 49 * 26
            // / 52 = 154.5, which rounds to 155.
            const auto at = [&](int a, int b) { return int(std::lround(a + double(b - a) * y / last)); };
            const QColor c(at(kFrameTopColour.red(), kFrameBottomColour.red()),
                           at(kFrameTopColour.green(), kFrameBottomColour.green()),
                           at(kFrameTopColour.blue(), kFrameBottomColour.blue()));
            for (int x = 0; x < kFramePatternWidth; ++x)
                image.setPixelColor(x, y, c);
        }
        return image;
    }();
    return bitmap;
}

QBrush FramePatternBrush() { return QBrush(FramePatternBitmap()); }

void FillPatternFrame(QPainter& painter, const Rect& rect, int thickness) {
    if (rect.IsRectEmpty() || thickness <= 0)
        return;
    painter.save();
    // Pinning the brush origin lines up the tiles with the painter's origin whatever an earlier
    // caller set; save and restore give the caller its own origin back.
    painter.setBrushOrigin(0, 0);
    const QBrush brush = FramePatternBrush();
    // The top and bottom bands span the full width and the side bands the full height, so each
    // corner is painted twice with the same pattern pixels.
    FillRect(painter, Rect{rect.left, rect.top, rect.right, rect.top + thickness}, brush);
    FillRect(painter, Rect{rect.right - thickness, rect.top, rect.right, rect.bottom}, brush);
    FillRect(painter, Rect{rect.left, rect.top, rect.left + thickness, rect.bottom}, brush);
    FillRect(painter, Rect{rect.left, rect.bottom - thickness, rect.right, rect.bottom}, brush);
    painter.restore();
}

}  // namespace platform::gdi
