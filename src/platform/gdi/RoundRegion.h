#pragma once

#include <QRegion>

namespace platform::gdi {

// The region of a rectangle with rounded corners: corner ellipses `ellipseWidth` by
// `ellipseHeight` pixels; the right and bottom edges are excluded. An empty rectangle gives an
// empty region.
QRegion CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);

}  // namespace platform::gdi
