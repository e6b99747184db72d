#include "substitute/CAddDaikeButton.h"

#include "controls/CellFonts.h"
#include "controls/LegibleLines.h"
#include "platform/gdi/FramePattern.h"
#include "platform/gdi/GradientFill.h"
#include "platform/gdi/Shapes.h"
#include "substitute/AddDaikeLayout.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace gdi = platform::gdi;

namespace {

LOGFONTW cellFont(int height) {
    LOGFONTW f;
    f.lfHeight = height;
    f.lfWeight = gdi::FW_NORMAL;
    f.lfCharSet = gdi::GB2312_CHARSET;
    f.lfPitchAndFamily = 0x30;
    f.lfFaceName = QStringLiteral("宋体");
    return f;
}

}  // namespace

CAddDaikeButton::CAddDaikeButton(QWidget* parent) : CCourseButton(parent) {}

bool CAddDaikeButton::CreateCell(int day, int period, int part, const QString& caption, unsigned style,
                                 const RECT& rect, QWidget* parent, unsigned id) {
    m_rcCell = rect;
    return CCourseButton::CreateCell(tagTIMESLICE{day, period, part}, caption, style, rect, parent, id);
}

void CAddDaikeButton::mousePressEvent(QMouseEvent* event) {
    QPointer<CAddDaikeButton> alive(this);
    CCourseButton::mousePressEvent(event);  // reports the press first
    if (alive && event->button() == Qt::LeftButton) {
        m_bSelected = m_bSelected == 0 ? 1 : 0;
        update();
    }
}

void CAddDaikeButton::mouseMoveEvent(QMouseEvent* event) {
    const bool entering = m_bHover == 0;
    QPointer<CAddDaikeButton> alive(this);
    if (entering)
        setFocus(Qt::MouseFocusReason);  // the cell under the mouse takes the keyboard focus
    if (alive)
        CCourseButton::mouseMoveEvent(event);
}

void CAddDaikeButton::DrawItem(QPainter& painter, const RECT& rect) {
    m_rcCell = rect;
    const int W = rect.Width(), H = rect.Height();
    if (W <= 0 || H <= 0)
        return;
    painter.save();
    gdi::Rectangle(painter, RECT{0, 0, W + 1, H + 1}, gdi::GdiPen::SolidPen(Qt::black), QBrush(Qt::black));
    const QColor edge = m_bSelected ? QColor(0, 32, 64) : QColor(0, 85, 119);
    const QColor middle = m_bSelected ? QColor(221, 224, 224) : QColor(0, 187, 204);
    gdi::FillFourTriangleGradient(painter, RECT{1, 1, W, H}, QPoint(1 + W / 2, 1 + H / 2), edge, middle);

    static const controls::TextMeasure measure = controls::ScreenTextMeasure();
    std::vector<controls::LessonCellLine> lines;
    // The frame line is the cell's first column and row: every text box starts inside it, a
    // pixel clear of it, so that a text too wide for its half begins beside the line, its first
    // character whole, rather than under it.
    constexpr int inside = 2;
    for (const substitute::CellTextItem& item : substitute::AddDaikeCellTexts(m_nKind, m_CellText, W, H)) {
        RECT box = item.box;
        box.left = std::max(box.left, inside);
        box.top = std::max(box.top, 1);
        lines.push_back({item.text, box, cellFont(item.startHeight)});
    }
    controls::DrawLessonCellLines(painter, lines, W, H, measure);
    if (m_bHover) {
        m_rcCell = RECT{1, 1, W - 1, H - 1};
        gdi::FillPatternFrame(painter, m_rcCell, 5);
    }
    painter.restore();
}
