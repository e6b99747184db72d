#pragma once

#include "platform/gdi/LogFont.h"

#include <QBrush>
#include <QColor>
#include <QImage>

class QPainter;

namespace platform::gdi {

// The green ramp behind the hover frame of the grid cells: 364 x 53 pixels, 24 bits per pixel,
// every row one colour, from kFrameTopColour in the top row to kFrameBottomColour in the bottom.
inline constexpr int kFramePatternWidth = 364;
inline constexpr int kFramePatternHeight = 53;
inline const QColor kFrameTopColour(179, 222, 104);
inline const QColor kFrameBottomColour(130, 195, 31);

const QImage& FramePatternBitmap();
// The bitmap as a brush that tiles from the device origin of the painter it is used with.
QBrush FramePatternBrush();

// Four bands `thickness` pixels wide along the inside of `rect` (top, right, left, bottom),
// filled with the frame pattern tiled from the painter's origin.
void FillPatternFrame(QPainter& painter, const Rect& rect, int thickness);

}  // namespace platform::gdi
