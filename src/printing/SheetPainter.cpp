#include "printing/SheetPainter.h"

#include "platform/gdi/FontConversion.h"
#include "platform/gdi/TextFitBounds.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

const QFont& SheetFontCache::Font(const LOGFONTW& r) {
    if (m_fonts.size() > 1024)
        m_fonts.clear();  // many page setups later: start again rather than grow
    const Key key{r.lfFaceName, r.lfHeight, r.lfWidth, r.lfWeight, r.lfItalic, r.lfUnderline, r.lfStrikeOut};
    auto it = m_fonts.find(key);
    if (it == m_fonts.end())
        it = m_fonts.emplace(key, platform::gdi::ToQFont(r)).first;
    return it->second;
}

int SheetTextWidth(SheetFontCache& fonts, const LOGFONTW& record, const QString& text) {
    return platform::gdi::FitTextWidth(QFontMetrics(fonts.Font(record)), text);
}

void DrawSheetText(QPainter& painter, const QFont& font, const QString& whole, const RECT& rect,
                   SheetDrawOp::Align align) {
    if (whole.isEmpty())
        return;
    const QFontMetrics metrics(font);
    // Only what can show is laid out.
    const QString text = platform::gdi::ShownPart(metrics, whole, rect.right - rect.left);
    const int lineHeight = metrics.ascent() + metrics.descent();
    QTextLayout layout(text, font, painter.device());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return;
    // Whole pixels, as the width of a measured text: the same places as any single-line text.
    const int width = int(line.horizontalAdvance() + 0.5);
    const int rectWidth = rect.right - rect.left;
    const int rectHeight = rect.bottom - rect.top;
    // A text wider than its rectangle starts at the rectangle's left edge whatever its alignment:
    // it is cut at its end and shows how it begins.
    int x = rect.left;
    if (width <= rectWidth && align == SheetDrawOp::Centre)
        x = rect.left + (rectWidth - width) / 2;
    else if (width <= rectWidth && align == SheetDrawOp::Right)
        x = rect.right - width;
    const int baseline = rect.top + (rectHeight - lineHeight) / 2 + metrics.ascent();

    const bool clip = width > rectWidth || lineHeight > rectHeight;
    if (clip) {
        painter.save();
        painter.setClipRect(QRect(rect.left, rect.top, rectWidth, rectHeight), Qt::IntersectClip);
    }
    painter.setFont(font);
    layout.draw(&painter, QPointF(x, baseline - line.ascent()));
    if (clip)
        painter.restore();
}
