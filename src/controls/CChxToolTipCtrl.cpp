/*
 * Sizes a frameless popup to a "\r\n"-separated text, places it on the screen and hides it again
 * once the cursor has moved off. SetText measures the lines into m_nWidth and m_nHeight, ShowAt
 * places the widget with those sizes, and paintEvent walks the same lines with the same row
 * heights, so drawing matches measuring. After each show, the settle timer fires once, 100 ms
 * later, and records the cursor position. It then starts the watch timer, which checks the cursor
 * every 200 ms and hides the tip when the cursor is neither at that point nor over the tip.
 */
#include "controls/CChxToolTipCtrl.h"

#include "controls/CellColours.h"
#include "controls/ControlCodes.h"
#include "controls/DesktopSeams.h"
#include "data/Records.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/FontConversion.h"
#include "platform/gdi/GradientFill.h"
#include "platform/gdi/Resolution.h"
#include "platform/gdi/RoundRegion.h"
#include "platform/gdi/TextFitBounds.h"

#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

namespace gdi = platform::gdi;

CChxToolTipCtrl::CChxToolTipCtrl()
    : QWidget(nullptr),
      m_strText(QStringLiteral("提示")),
      m_Font(gdi::ToQFont(gdi::PointFont(120, QStringLiteral("宋体"), gdi::ScreenLogPixelsY()))) {
    m_settle.setInterval(100);
    m_watch.setInterval(200);
    // Both timers go through OnTimer with their ids, so a caller can also drive the same steps by
    // calling OnTimer directly.
    connect(&m_settle, &QTimer::timeout, this, [this] { OnTimer(TIMER_TIP_SETTLE); });
    connect(&m_watch, &QTimer::timeout, this, [this] { OnTimer(TIMER_TIP_WATCH); });
}

CChxToolTipCtrl::~CChxToolTipCtrl() = default;

bool CChxToolTipCtrl::CreateTip(QWidget* parent) {
    // The owner is remembered but does not become the Qt parent: the tip is its owner's member
    // and must never be deleted by the owner's window going first.
    m_pOwner = parent;
    // Passing no parent together with window flags makes the tip a top-level window, which is why
    // its geometry is in screen coordinates.
    setParent(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                          Qt::WindowTransparentForInput);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(QStringLiteral(" "));
    // The tip has no size until ShowAt gives it the size measured by SetText.
    setGeometry(0, 0, 0, 0);
    // It never takes mouse or keyboard input.
    setEnabled(false);
    hide();
    return true;
}

QStringList CChxToolTipCtrl::SplitLines(const QString& text) {
    // Only "\r\n" separates lines; a lone "\n" stays inside its line.
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // Only one trailing empty piece is dropped: "a\r\n" gives ["a"], "a\r\n\r\n" gives ["a", ""],
    // and an empty text gives no lines at all.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

int CChxToolTipCtrl::lineHeight(const QString&) const {
    // A line's extent is as high as the font's cell, whatever its text.
    const QFontMetrics metrics(m_Font);
    // Leading is left out, so rows are exactly one font cell apart before the margin is added.
    return metrics.ascent() + metrics.descent();
}

void CChxToolTipCtrl::SetText(const QString& text) {
    m_strText = text;
    int width = 0, height = 0;
    // No balloon is wider than the screen: of an overlong line only what the screen can show is
    // measured.
    const QFontMetrics metrics(m_Font);
    const int screenWidth = controls::ScreenSize().width();
    for (const QString& line : SplitLines(m_strText)) {
        // An empty line is measured as a single space so that it still has a width.
        const QString measured = line.isEmpty() ? QStringLiteral(" ") : gdi::ShownPart(metrics, line, screenWidth);
        width = std::max(width, gdi::FitTextWidth(metrics, measured));
        // Each row is its font cell plus one margin; paintEvent advances by the same amount.
        height += lineHeight(line) + m_nMargin;
    }
    m_nWidth = width + 20;
    m_nHeight = height + 2 * m_nMargin;
    update();
}

void CChxToolTipCtrl::ShowAt(int x, int y) {
    x = std::max(0, x);
    y = std::max(0, y);
    const QSize screen = controls::ScreenSize();
    // The far edges are pulled back after the clamp to zero, so with a 1920-pixel screen and a tip
    // 200 wide, x = 1800 becomes 1720.
    if (y + m_nHeight > screen.height())
        y = screen.height() - m_nHeight;
    if (x + m_nWidth > screen.width())
        x = screen.width() - m_nWidth;
    setGeometry(x, y, m_nWidth, m_nHeight);
    raise();
    show();
    // Each show restarts the settle step, so the reference point is taken again 100 ms after this
    // show.
    m_settle.start();
}

void CChxToolTipCtrl::OnTimer(int timerId) {
    if (timerId == TIMER_TIP_SETTLE) {
        // The settle timer repeats by default, so it stops itself here to act only once per show.
        m_settle.stop();
        // The reference is where the cursor has come to rest after the show, not where the tip was
        // opened, so small moves just before showing do not close it.
        m_ptShown = controls::CursorPos();
        m_watch.start();
    } else if (timerId == TIMER_TIP_WATCH) {
        const QPoint cursor = controls::CursorPos();
        // Staying on the tip keeps it open even after the cursor has left the recorded point.
        if (cursor != m_ptShown && !geometry().contains(cursor)) {
            m_watch.stop();
            hide();
            // After hiding, any widget that holds the mouse grab releases it.
            if (QWidget* grabber = QWidget::mouseGrabber())
                grabber->releaseMouse();
        }
    }
}

bool CChxToolTipCtrl::IsTimerActive(int timerId) const {
    if (timerId == TIMER_TIP_SETTLE)
        return m_settle.isActive();
    if (timerId == TIMER_TIP_WATCH)
        return m_watch.isActive();
    // Ids other than the two tip timers always report inactive.
    return false;
}

void CChxToolTipCtrl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The rounded mask is sized to the widget, so it has to be rebuilt on every resize.
    setMask(gdi::CreateRoundRectRgn(0, 0, width(), height(), 5, 5));
}

void CChxToolTipCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int w = width(), h = height();
    // The two vertical gradients meet at h / 2 in the middle colour, giving one blend from top to
    // middle to bottom.
    gdi::GradientFillRectV(painter, RECT{0, 0, w, h / 2}, controls::kTipTop, controls::kTipMiddle);
    gdi::GradientFillRectV(painter, RECT{0, h / 2, w, h}, controls::kTipMiddle, controls::kTipBottom);
    painter.setPen(controls::kTipText);
    // An empty text still gets its gradient background.
    if (m_strText.isEmpty())
        return;
    painter.setFont(m_Font);
    int top = m_nMargin;
    for (const QString& line : SplitLines(m_strText)) {
        // Rows use the same height-plus-margin steps as SetText, starting one margin down.
        const int bottom = top + lineHeight(line) + m_nMargin;
        // Empty lines draw nothing but still take up their row.
        if (!line.isEmpty())
            gdi::DrawText(painter, line, RECT{5, top, w, bottom}, gdi::DT_CENTER | gdi::DT_VCENTER);
        top = bottom;
    }
}
