#pragma once

class QPaintDevice;

namespace platform::gdi {

// Logical pixels per inch, as the drawing code asks the device for them. Font records give
// heights in device units; only point sizes need the resolution. Tests pin it.
int ScreenLogPixelsY();
int LogPixelsY(const QPaintDevice* device);
// 0 restores the real resolution.
void SetLogPixelsForTesting(int dpi);

// a * b / c rounded half away from zero, -1 when c is 0 or the result does not fit an int.
int MulDiv(int a, int b, int c);

}  // namespace platform::gdi
