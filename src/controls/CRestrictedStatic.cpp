#include "controls/CRestrictedStatic.h"

#include "controls/CellColours.h"
#include "controls/CellFonts.h"
#include "controls/ChildWindow.h"
#include "controls/LegibleLines.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/FontConversion.h"
#include "platform/gdi/GradientFill.h"
#include "platform/gdi/TextFitBounds.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace gdi = platform::gdi;

namespace {

// The characters of a vertical label on at most `room` lines (at least one): one a line when
// there is room, else as many to a line as it takes, the lines equally full from the top.
QStringList labelLines(const QString& text, int room) {
    const int n = int(text.size());
    const int lineCount = std::clamp(room, 1, std::max(1, n));
    const int perLine = std::max(1, (n + lineCount - 1) / lineCount);
    QStringList lines;
    for (int at = 0; at < n; at += perLine)
        lines << text.mid(at, perLine);
    return lines;
}

// Narrows the painter's font (keeping its height) until the widest line fits `width`.
void narrowToWidth(QPainter& painter, LOGFONTW& font, const QStringList& lines, int width) {
    const auto widest = [&] {
        const QFontMetrics metrics(painter.font());
        int most = 0;
        for (const QString& line : lines)
            most = std::max(most, gdi::FitTextWidth(metrics, line));
        return most;
    };
    for (int w = widest(); w > width && font.lfWidth > 1; w = widest()) {
        font.lfWidth = std::max(1, std::min(font.lfWidth - 1, int(qint64(font.lfWidth) * width / w)));
        painter.setFont(gdi::ToQFont(font));
    }
}

}  // namespace

CRestrictedStatic::CRestrictedStatic(QWidget* parent) : QWidget(parent) {}

bool CRestrictedStatic::Create(const QString& text, unsigned style, const RECT& rect, QWidget* parent, unsigned id) {
    m_strText = text;
    return controls::CreateChildWindow(this, parent, rect, style, id);
}

void CRestrictedStatic::SetWindowText(const QString& text) {
    m_strText = text;
    update();
}

void CRestrictedStatic::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    OnPaint(painter);
}

void CRestrictedStatic::OnPaint(QPainter& painter) {
    const int L = 0, T = 0, R = width(), B = height();
    const int W = R - L, H = B - T;
    if (W <= 0 || H <= 0)
        return;
    gdi::FillFourTriangleGradient(painter, RECT{L, T, R, B}, QPoint(L + (R - L) / 2, T + (B - T) / 2),
                                  controls::kLabelColours.edge, controls::kLabelColours.centre);
    if (m_strText.isEmpty())
        return;
    painter.setPen(Qt::black);
    const unsigned flags = gdi::DT_CENTER | gdi::DT_VCENTER | gdi::DT_SINGLELINE;
    static const QString face = QStringLiteral("黑体");
    if (m_bHorizontal) {
        const controls::FontSize size = controls::HorizontalLabelFont(W, H);
        if (size.height <= 0 || size.width <= 0)
            return;
        painter.setFont(gdi::ToQFont(controls::LabelFont(size, face)));
        gdi::DrawText(painter, m_strText, RECT{L, T, R, B}, flags);
    } else {
        // One character a line, top to bottom, in the font the rule gives (never below the
        // legible size). A label too low for a line per character at that size sets its
        // characters on as few lines as its height holds, read left to right and top to bottom,
        // each line narrowed to the label's width: a block label reads whole in every grid,
        // however low a part of one period makes it. Only a label lower than one line is cut,
        // at its bottom edge.
        const int n = int(m_strText.size());
        const controls::FontSize size = controls::VerticalLabelFont(W, H, n);
        if (size.height <= 0 || size.width <= 0)
            return;
        LOGFONTW font = controls::LabelFont(size, face);
        painter.setFont(gdi::ToQFont(font));
        const int line = controls::LineHeight(painter);
        const QStringList lines = labelLines(m_strText, line > 0 ? H / line : n);
        narrowToWidth(painter, font, lines, W);
        const int s = H / int(lines.size());
        controls::LegibleLines slices(RECT{L, T, R, B});
        for (int i = 0; i < int(lines.size()); ++i) {
            const RECT slice = slices.Place(RECT{L, T + i * s, R, T + (i + 1) * s}, line);
            gdi::DrawText(painter, lines[i], slice, flags);
        }
    }
}
