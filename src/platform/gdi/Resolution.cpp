/*
 * Supplies the vertical resolution for point-size conversion, trying a test override, then the
 * device, then the primary screen, then 96, and provides MulDiv's rounded integer scaling.
 */
#include "platform/gdi/Resolution.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>

#include <cmath>
#include <cstdint>
#include <limits>

namespace platform::gdi {

namespace {
// 0 means no override; SetLogPixelsForTesting stores only positive values.
int g_testDpi = 0;
}

int ScreenLogPixelsY() {
    if (g_testDpi > 0)
        return g_testDpi;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const int dpi = int(std::lround(screen->logicalDotsPerInchY()));
        if (dpi > 0)
            return dpi;
    }
    return 96;
}

int LogPixelsY(const QPaintDevice* device) {
    if (g_testDpi > 0)
        return g_testDpi;
    if (device && device->logicalDpiY() > 0)
        return device->logicalDpiY();
    return ScreenLogPixelsY();
}

void SetLogPixelsForTesting(int dpi) { g_testDpi = dpi > 0 ? dpi : 0; }

int MulDiv(int a, int b, int c) {
    if (c == 0)
        return -1;
    // The product is taken in 64 bits, so two large ints multiply without overflow before the
    // division.
    const std::int64_t product = std::int64_t(a) * b;
    const double exact = double(product) / c;
    // Rounds half away from zero: MulDiv(5, 3, 2) gives 7.5 and then 8, and MulDiv(-5, 3, 2) gives
    // -8.
    const double rounded = exact < 0 ? -std::floor(-exact + 0.5) : std::floor(exact + 0.5);
    // A result that does not fit an int is an error, as a zero divisor is.
    if (rounded > double(std::numeric_limits<int>::max()) || rounded < double(std::numeric_limits<int>::min()))
        return -1;
    return int(rounded);
}

}  // namespace platform::gdi
