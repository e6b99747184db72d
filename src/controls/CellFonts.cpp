#include "controls/CellFonts.h"

#include "platform/gdi/FontConversion.h"
#include "platform/gdi/TextFitBounds.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace controls {

namespace gdi = platform::gdi;

TextMeasure ScreenTextMeasure() {
    return [](const LOGFONTW& font, const QString& text) {
        return gdi::FitTextWidth(QFontMetrics(gdi::ToQFont(font)), text);
    };
}

int FitFontHeight(const LOGFONTW& start, const QString& text, int boxWidth, const TextMeasure& measure) {
    const int h = start.lfHeight;
    const qsizetype n = text.size();
    if (n == 0 || !measure)
        return h;
    // A start at or below the floor, also one of 0 or less (a cell too low for the rule), is
    // drawn at the floor.
    const int floor = gdi::LegibleCellHeight(start);
    if (h <= floor)
        return floor;
    // The rule keeps a height at or above the floor only while (n + 2) * a <= boxWidth * h / floor,
    // and a text that shows measures at least a pixel a character: a longer text comes out at the
    // floor whatever it measures, so it is not measured at all.
    if (double(n + 2) * floor > double(boxWidth) * h)
        return floor;
    const int a = measure(start, text) / int(n);
    const double perHeight = double(a) / h;
    const double needed = double(n + 2) * h * perHeight;
    if (needed > boxWidth && perHeight > 0)
        return std::max(floor, int(std::trunc(boxWidth / ((n + 2) * perHeight))));
    return h;
}

namespace {

FontSize narrowed(int h, int w, int W, int chars) {
    const int needed = chars * w + chars;
    if (needed > W) {
        w -= (needed - W) / chars;
        h = int(std::trunc(w * 2.5));
    }
    return {h, w};
}

}  // namespace

FontSize HorizontalLabelFont(int W, int H) {
    const int h = int(std::trunc(0.6 * H));
    const int w = int(std::trunc(h / 2.5));
    return narrowed(h, w, W, 8);
}

int VerticalSliceHeight(int H, int n) { return n > 0 ? H / n : 0; }

FontSize VerticalLabelFont(int W, int H, int n) {
    if (n <= 0)
        return {};
    const int s = VerticalSliceHeight(H, n);
    const int h = int(std::trunc(0.8 * s));
    const int w = int(std::trunc(h / 2.5));
    return narrowed(h, w, W, 6);
}

FontSize RestrictedCellFont(int W, int H) {
    const int h = int(std::trunc(H / 1.5));
    const int w = int(std::trunc(h / 2.5));
    return narrowed(h, w, W, 8);
}

std::vector<CellTextItem> LessonCellTexts(int kind, const COURSECELLTEXT& text, int W, int H) {
    static const QString hei = QStringLiteral("黑体");
    static const QString fang = QStringLiteral("仿宋");
    const int t = int(std::trunc(0.4 * H));
    std::vector<CellTextItem> items;
    const auto add = [&](const QString& s, RECT box, const QString& face, int height) {
        if (!s.isEmpty())
            items.push_back({s, box, face, height});
    };
    switch (kind) {
    case 1:
    case 2:
        add(text.half1.line1, RECT{0, 5, W, H - t}, hei, int(std::trunc((H - t - 5) / 1.3)));
        add(text.half1.line2, RECT{0, H - t, W, H - 5}, fang, int(std::trunc((t - 5) / (kind == 1 ? 1.2 : 1.3))));
        break;
    case 3: {
        const int half = W / 2;
        add(text.half1.line1, RECT{0, 0, W - half, H - t}, hei, int(std::trunc((H - t) / 1.25)));
        add(text.half1.line2, RECT{0, H - t, W - half, H - 5}, fang, int(std::trunc((t - 5) / 1.25)));
        add(text.half2.line1, RECT{half, 0, W, H - t}, hei, int(std::trunc((H - t) / 1.25)));
        add(text.half2.line2, RECT{half, H - t, W, H - 5}, fang, int(std::trunc((t - 5) / 1.25)));
        break;
    }
    case 4: {
        const int h2 = t / 2;
        add(text.half1.line1, RECT{2, h2, W - 2, H - h2}, hei, int(std::trunc((H - 2 * h2) / 1.3)));
        break;
    }
    default:
        break;
    }
    return items;
}

LOGFONTW LessonCellFont(int height, const QString& face) {
    return gdi::MakeFont(height, 0, face, gdi::GB2312_CHARSET, 0x30);
}

LOGFONTW LabelFont(const FontSize& size, const QString& face) {
    LOGFONTW font = gdi::MakeFont(size.height, size.width, face, gdi::ANSI_CHARSET, 0x20);
    const int floor = gdi::LegibleCellHeight(font);
    if (font.lfHeight < floor) {
        // Raised to the legible size in the rule's own proportions; what no longer fits is cut.
        font.lfHeight = floor;
        font.lfWidth = std::max(font.lfWidth, int(std::trunc(floor / 2.5)));
    }
    return font;
}

}  // namespace controls
