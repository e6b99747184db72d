#include "controls/CRestrictedStatic.h"

#include "controls/CellColours.h"
#include "controls/CellFonts.h"
#include "controls/ChildWindow.h"
#include "controls/LegibleLines.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/FontConversion.h"
#include "platform/gdi/GradientFill.h"

#include <QPainter>

namespace gdi = platform::gdi;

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
        // One character a slice, top to bottom, in the font the rule gives (never below the
        // legible size). Slices lower than that font's line grow to it, from the top; the
        // characters the label cannot hold are cut at its bottom edge.
        const int n = int(m_strText.size());
        const int s = controls::VerticalSliceHeight(H, n);
        const controls::FontSize size = controls::VerticalLabelFont(W, H, n);
        if (s <= 0 || size.height <= 0 || size.width <= 0)
            return;
        painter.setFont(gdi::ToQFont(controls::LabelFont(size, face)));
        controls::LegibleLines slices(RECT{L, T, R, B});
        const int line = controls::LineHeight(painter);
        for (int i = 0; i < n; ++i) {
            const RECT slice = slices.Place(RECT{L, T + i * s, R, T + (i + 1) * s}, line);
            gdi::DrawText(painter, m_strText.mid(i, 1), slice, flags);
        }
    }
}
