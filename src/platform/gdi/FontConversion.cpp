#include "platform/gdi/FontConversion.h"

#include "platform/gdi/Resolution.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace platform::gdi {

namespace {

constexpr int kReferencePixels = 1000;
// Far beyond any screen or page; a record asking for more is broken and drawn at this size.
constexpr double kMaxPixels = 32767;

// The average character width of a face as the dialog layouts count it: for faces with Chinese
// glyphs half the ideograph, otherwise the face's own average.
double naturalAverageWidth(const QFont& font) {
    const QFontMetricsF metrics(font);
    const QChar ideograph(0x4E2D);  // 中
    if (metrics.inFont(ideograph)) {
        const double w = metrics.horizontalAdvance(ideograph) / 2.0;
        if (w > 0)
            return w;
    }
    return metrics.averageCharWidth();
}

}  // namespace

QFont ToQFont(const LogFont& record) {
    QFont font(record.lfFaceName.left(31));
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setKerning(false);
    font.setItalic(record.lfItalic != 0);
    font.setUnderline(record.lfUnderline != 0);
    font.setStrikeOut(record.lfStrikeOut != 0);
    if (record.lfWeight > 0)
        font.setWeight(QFont::Weight(std::clamp(int(record.lfWeight), 1, 1000)));
    else
        font.setWeight(QFont::Normal);

    double pixels = 0;
    if (record.lfHeight < 0) {
        pixels = -double(record.lfHeight);
    } else if (record.lfHeight > 0) {
        // The cell height includes the internal leading: scale the em so that ascent plus
        // descent come to the requested height.
        QFont probe = font;
        probe.setPixelSize(kReferencePixels);
        const QFontMetricsF metrics(probe);
        const double cell = metrics.ascent() + metrics.descent();
        const double ratio = cell > 0 ? cell / kReferencePixels : 1.0;
        pixels = std::round(record.lfHeight / ratio);
    } else {
        pixels = MulDiv(12, ScreenLogPixelsY(), 72);
    }
    font.setPixelSize(int(std::clamp(pixels, 1.0, kMaxPixels)));

    if (record.lfWidth != 0) {
        const double natural = naturalAverageWidth(font);
        const double wanted = std::abs(double(record.lfWidth));
        if (natural > 0) {
            const double stretch = std::round(100.0 * wanted / natural);
            font.setStretch(int(std::clamp(stretch, 1.0, 4000.0)));
        }
    }
    return font;
}

LogFont PointFont(int pointSizeTenths, const QString& face, int logPixelsY) {
    LogFont f;
    f.lfHeight = -MulDiv(pointSizeTenths, logPixelsY, 720);
    f.lfWeight = FW_NORMAL;
    f.lfCharSet = DEFAULT_CHARSET;
    f.lfFaceName = face;
    return f;
}

LogFont MakeFont(int height, int width, const QString& face, std::uint8_t charSet, std::uint8_t pitchAndFamily) {
    LogFont f;
    f.lfHeight = height;
    f.lfWidth = width;
    f.lfWeight = FW_NORMAL;
    f.lfCharSet = charSet;
    f.lfPitchAndFamily = pitchAndFamily;
    f.lfFaceName = face;
    return f;
}

QSize GetTextExtent(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    return QSize(metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent());
}

}  // namespace platform::gdi
