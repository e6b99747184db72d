/*
 * Paints the corner cell of a weekly grid. It draws a four-triangle gradient, a diagonal from top
 * left to bottom right, and one label in the upper-right half and one in the lower-left. A single
 * font height is fitted on each paint from the upper-right box and used for both labels.
 */
#include "controls/CHeadStatic.h"

#include "controls/CellColours.h"
#include "controls/CellFonts.h"
#include "controls/ChildWindow.h"
#include "controls/LegibleLines.h"
#include "platform/gdi/FontConversion.h"
#include "platform/gdi/GradientFill.h"
#include "platform/gdi/Shapes.h"

#include <QPainter>

namespace gdi = platform::gdi;

namespace {
const QString kFace = QStringLiteral("仿宋");
const QString kColumns = QStringLiteral("星期");
const QString kRows = QStringLiteral("课节");
}  // namespace

CHeadStatic::CHeadStatic(QWidget* parent) : QWidget(parent) {}

bool CHeadStatic::Create(const QString&, unsigned style, const RECT& rect, QWidget* parent, unsigned id) {
    return controls::CreateChildWindow(this, parent, rect, style, id);
}

void CHeadStatic::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    OnPaint(painter);
}

// The box is the upper-right quarter, inset 5 from the top. The fit starts at the box height and
// is given the box width and a screen text measure. Example: a corner 100 x 60 gives a box 50 wide
// and 25 high, so the fit starts at 25.
int CHeadStatic::FontHeightFor(int w, int h) {
    const RECT box{w / 2, 5, w, h / 2};
    const LOGFONTW start = gdi::MakeFont(box.Height(), 0, kFace, gdi::ANSI_CHARSET, 0x20);
    return controls::FitFontHeight(start, kColumns, box.Width(), controls::ScreenTextMeasure());
}

void CHeadStatic::OnPaint(QPainter& painter) {
    const int w = width(), h = height();
    // A widget with no area paints nothing.
    if (w <= 0 || h <= 0)
        return;
    gdi::FillFourTriangleGradient(painter, RECT{0, 0, w, h}, QPoint(w / 2, h / 2), controls::kLabelColours.edge,
                                  controls::kLabelColours.centre);
    gdi::Line(painter, QPoint(1, 1), QPoint(w - 1, h - 1), gdi::GdiPen::SolidPen(controls::kCornerDiagonal));

    // When the fit kept its starting height (h / 2 - 5), the first font description is used,
    // otherwise the second. In the 100 x 60 example, a fitted height of 25 takes the first.
    const int height = FontHeightFor(w, h);
    const LOGFONTW font = height == h / 2 - 5 ? gdi::MakeFont(height, 0, kFace, gdi::ANSI_CHARSET, 0x20)
                                              : gdi::MakeFont(height, 0, kFace, gdi::GB2312_CHARSET, 0x30);
    painter.setFont(gdi::ToQFont(font));
    painter.setPen(Qt::black);
    // In a low corner the legible font's line is higher than the boxes: each text then takes the
    // height of its line on its own side of the diagonal, cut at the corner's edge.
    controls::LegibleLines lines(RECT{0, 0, w, h});
    const int line = controls::LineHeight(painter);
    controls::DrawLineInBox(painter, kColumns, lines.Place(RECT{w / 2, 5, w, h / 2}, line));
    controls::DrawLineInBox(painter, kRows, lines.Place(RECT{5, h / 2, w / 2, h - 5}, line));
}
