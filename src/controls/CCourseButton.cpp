/*
 * Lesson cell that turns Qt mouse events into handler calls, each of which fills the one
 * notification block the button owns and emits Notify with it. A move that finds the button not
 * hovered sends an enter notification and starts a 100 ms timer. The timer polls the cursor, and
 * once the cursor is outside the button it clears the hover and sends a leave notification.
 * m_clicks tells a double click's second press apart so it is not reported as another press.
 * Painting layers a black base, a four-triangle gradient, the fitted texts and, while hovered or
 * selected, a pattern frame.
 */
#include "controls/CCourseButton.h"

#include "controls/CellColours.h"
#include "controls/CellFonts.h"
#include "controls/ChildWindow.h"
#include "controls/ControlCodes.h"
#include "controls/DesktopSeams.h"
#include "controls/LegibleLines.h"
#include "platform/gdi/FramePattern.h"
#include "platform/gdi/GradientFill.h"
#include "platform/gdi/Shapes.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace gdi = platform::gdi;

CCourseButton::CCourseButton(QWidget* parent) : QAbstractButton(parent), m_pNotify(new NMCOURSEBUTTON) {
    m_pNotify->hdr.idFrom = IDC_COURSE_CELL;
    // Every move reaches the button, pressed or not, as the hover needs.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    m_hoverTimer.setInterval(100);
    connect(&m_hoverTimer, &QTimer::timeout, this, [this] { OnTimer(TIMER_COURSE_HOVER); });
}

// The button owns the block from its constructor and frees it here.
CCourseButton::~CCourseButton() { delete m_pNotify; }

bool CCourseButton::CreateCell(tagTIMESLICE slot, const QString& caption, unsigned style, const RECT& rect,
                               QWidget* parent, unsigned id) {
    m_Timeslice = slot;
    setText(caption);
    // On failure the slot is already stored but m_bCreated stays false, so GetSafeHwnd keeps
    // returning nullptr.
    if (!controls::CreateChildWindow(this, parent, rect, style, id))
        return false;
    m_bCreated = true;
    return true;
}

// The same block is reused for every notification; only the fields set here change between sends.
void CCourseButton::send(unsigned code, int wParam, const QPoint* point) {
    m_pNotify->hdr.hwndFrom = this;
    m_pNotify->hdr.code = code;
    // Without a point, x and y keep the last coordinates sent, as in a leave notification.
    if (point) {
        m_pNotify->x = point->x();
        m_pNotify->y = point->y();
    }
    // The course goes out as the button holds it at the moment of sending.
    m_pNotify->course = m_Course;
    m_pNotify->sender = this;
    emit Notify(wParam, *m_pNotify);
}

void CCourseButton::OnLButtonDown(unsigned, QPoint point) { send(NM_COURSE_LBUTTONDOWN, 0, &point); }
void CCourseButton::OnLButtonUp(unsigned, QPoint point) { send(NM_COURSE_LBUTTONUP, 0, &point); }
// Only a right button press carries IDC_COURSE_CELL as wParam; every other notification carries 0.
void CCourseButton::OnRButtonDown(unsigned, QPoint point) { send(NM_COURSE_RBUTTONDOWN, IDC_COURSE_CELL, &point); }
void CCourseButton::OnRButtonUp(unsigned, QPoint point) { send(NM_COURSE_RBUTTONUP, 0, &point); }

void CCourseButton::OnMouseMove(unsigned, QPoint point) {
    // Only the first move of a hover sends an enter notification; later moves do nothing until the
    // timer has cleared m_bHover.
    if (m_bHover)
        return;
    m_bHover = 1;
    m_hoverTimer.start();
    update();
    send(NM_COURSE_MOUSEENTER, 0, &point);
}

void CCourseButton::OnTimer(int timerId) {
    if (timerId != TIMER_COURSE_HOVER)
        return;
    // The button's rectangle is taken in screen coordinates, so it can be compared with the cursor
    // position.
    const QRect window(mapToGlobal(QPoint(0, 0)), size());
    if (window.contains(controls::CursorPos()))
        return;
    m_bHover = 0;
    update();
    m_hoverTimer.stop();
    send(NM_COURSE_MOUSELEAVE, 0, nullptr);
}

void CCourseButton::mousePressEvent(QMouseEvent* event) {
    // The tracker is asked first, so this press counts in the double-click detection before any
    // handler runs.
    const bool second = m_clicks.IsSecondPress(event);
    const QPoint point = event->position().toPoint();
    // A Notify receiver may delete the button. The QPointer then becomes null, and the base
    // handling is skipped rather than run on a deleted object.
    QPointer<CCourseButton> alive(this);
    if (event->button() == Qt::LeftButton) {
        // The second press of a double click is the double click itself, which the button
        // leaves to the default handling.
        if (!second)
            OnLButtonDown(0, point);
        if (alive)
            QAbstractButton::mousePressEvent(event);
    } else if (event->button() == Qt::RightButton) {
        if (!second)
            OnRButtonDown(0, point);
        // A right press is accepted without the base handling, so the right button never presses
        // or clicks the QAbstractButton.
        event->accept();
    } else {
        QAbstractButton::mousePressEvent(event);
    }
}

void CCourseButton::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double-click event that came without its press stands for that press.
    if (!m_clicks.ConsumeDoubleClick())
        QAbstractButton::mousePressEvent(event);
    event->accept();
}

void CCourseButton::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    QPointer<CCourseButton> alive(this);
    if (event->button() == Qt::RightButton) {
        // A right release is reported and accepted, and the base class never sees it.
        OnRButtonUp(0, point);
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(0, point);
    if (alive)
        QAbstractButton::mouseReleaseEvent(event);
}

void CCourseButton::mouseMoveEvent(QMouseEvent* event) {
    QPointer<CCourseButton> alive(this);
    // Every move is passed on; OnMouseMove itself decides whether it starts a hover.
    OnMouseMove(0, event->position().toPoint());
    if (alive)
        QAbstractButton::mouseMoveEvent(event);
}

void CCourseButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawItem(painter, RECT{0, 0, width(), height()});
}

void CCourseButton::DrawItem(QPainter& painter, const RECT& rect) {
    // The rectangle's origin is not used; drawing always starts at (0, 0) with its width and
    // height.
    const int W = rect.Width(), H = rect.Height();
    if (W <= 0 || H <= 0)
        return;
    // Black first: what the gradient leaves of it is the grid line along the left and top edges.
    gdi::Rectangle(painter, RECT{0, 0, W + 1, H + 1}, gdi::GdiPen::SolidPen(Qt::black), QBrush(Qt::black));
    const controls::GradientColours colours = controls::CourseCellColours(m_bSelected, m_nMark);
    // The gradient's four triangles meet at the centre shifted by the one-pixel border; for a 100
    // by 40 cell that is (51, 21).
    gdi::FillFourTriangleGradient(painter, RECT{1, 1, W, H}, QPoint(W / 2 + 1, H / 2 + 1), colours.edge,
                                  colours.centre);

    // The measure is made once and then shared by every button for the rest of the run.
    static const controls::TextMeasure measure = controls::ScreenTextMeasure();
    std::vector<controls::LessonCellLine> lines;
    for (const controls::CellTextItem& item : controls::LessonCellTexts(m_nKind, m_CellText, W, H))
        lines.push_back({item.text, item.box, controls::LessonCellFont(item.startHeight, item.face)});
    controls::DrawLessonCellLines(painter, lines, W, H, measure);

    if (m_bHover || m_bSelected)
        gdi::FillPatternFrame(painter, RECT{1, 1, W - 1, H - 1}, 5);
}
