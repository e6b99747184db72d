#include "controls/LegibleLines.h"

#include "platform/gdi/DrawText.h"
#include "platform/gdi/FontConversion.h"
#include "platform/gdi/TextFitBounds.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace controls {

namespace gdi = platform::gdi;

RECT LegibleLines::Place(const RECT& box, int lineHeight) {
    RECT placed = box;
    if (box.Height() < lineHeight) {
        const int middle = box.top + (box.bottom - box.top) / 2;
        placed.top = std::max(m_bounds.top, std::min(middle - lineHeight / 2, m_bounds.bottom - lineHeight));
        placed.bottom = placed.top + lineHeight;
    }
    // Only a box that grew can reach into one below it: that one moves down, keeping its height.
    // A column is told by the middle of the box, so the halves of a cell (which may share a
    // pixel) stay side by side.
    const int middle = box.left + (box.right - box.left) / 2;
    for (bool moved = true; moved;) {
        moved = false;
        for (const auto& [rule, done] : m_placed) {
            const bool above = rule.top < box.top && done.left <= middle && middle < done.right;
            if (above && done.top < placed.bottom && placed.top < done.bottom) {
                const int height = placed.Height();
                placed.top = done.bottom;
                placed.bottom = placed.top + height;
                moved = true;
            }
        }
    }
    m_placed.push_back({box, placed});
    return placed;
}

int LineHeight(const QPainter& painter) {
    const QFontMetrics metrics(painter.font());
    return metrics.ascent() + metrics.descent();
}

void DrawLineInBox(QPainter& painter, const QString& text, const RECT& box) {
    const QFontMetrics metrics(painter.font());
    const int room = std::max(0, box.Width());
    const QString shown = gdi::ShownPart(metrics, text, room);
    const bool fits = shown.size() == text.size() && gdi::FitTextWidth(metrics, shown) <= room;
    gdi::DrawText(painter, text, box, (fits ? gdi::DT_CENTER : gdi::DT_LEFT) | gdi::DT_VCENTER | gdi::DT_SINGLELINE);
}

void DrawLessonCellLines(QPainter& painter, const std::vector<LessonCellLine>& lines, int W, int H,
                         const TextMeasure& measure) {
    LegibleLines placer(RECT{0, 0, W, H});
    for (const LessonCellLine& line : lines) {
        LOGFONTW font = line.start;
        font.lfHeight = FitFontHeight(line.start, line.text, line.box.Width(), measure);
        // The rule sizes by the average character; the text as drawn may still be wider than its
        // box. It shrinks a step at a time, never below the legible size, until it fits.
        const int floor = gdi::LegibleCellHeight(font);
        while (font.lfHeight > floor && measure && measure(font, line.text) > line.box.Width())
            --font.lfHeight;
        painter.setFont(gdi::ToQFont(font));
        painter.setPen(Qt::black);
        DrawLineInBox(painter, line.text, placer.Place(line.box, LineHeight(painter)));
    }
}

}  // namespace controls
