#pragma once

#include "platform/gdi/LogFont.h"

#include <QFont>
#include <QSize>

class QPainter;

namespace platform::gdi {

// A font record as the drawing code writes it, turned into a Qt font with the same meaning:
// a positive height is the cell height (ascent + descent), a negative one the em height, 0 a
// default of 12 points; a positive width is the average character width (for the Chinese faces
// half the width of an ideograph, the measure the layouts are drawn in). Heights and widths
// are device pixels. Non-positive results are raised to 1 pixel: no font is ever made empty; sizes
// beyond any device are capped at 32767 pixels.
QFont ToQFont(const LogFont& font);

// The record of a point font (size in tenths of a point) for a device of the given resolution:
// height -MulDiv(size, dpi, 720).
LogFont PointFont(int pointSizeTenths, const QString& face, int logPixelsY);

// A record with the attributes most drawing code uses: the given height and width, weight 400,
// the face, everything else 0.
LogFont MakeFont(int height, int width, const QString& face, std::uint8_t charSet = ANSI_CHARSET,
                 std::uint8_t pitchAndFamily = 0);

// Width and height of a single line of text, the extent the layouts count with: the sum of the
// advances and the font's cell height.
QSize GetTextExtent(const QFont& font, const QString& text);

}  // namespace platform::gdi
