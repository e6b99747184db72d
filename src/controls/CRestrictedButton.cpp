/*
 * Drives one slot cell. Its state (0 to 4) indexes the five cell texts and picks the gradient
 * colours. Every edit goes through setState, which repaints, and is then followed by a
 * notification. The notification block is a single owned object, refilled by fill before each emit
 * and passed to receivers by reference. Presses are sorted by a double-click tracker, hover is
 * kept by a 100 ms timer that checks the cursor, and the popup menu can be replaced by a chooser
 * for tests.
 */
#include "controls/CRestrictedButton.h"

#include "controls/CellColours.h"
#include "controls/CellFonts.h"
#include "controls/ChildWindow.h"
#include "controls/ControlCodes.h"
#include "controls/DesktopSeams.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/FontConversion.h"
#include "platform/gdi/FramePattern.h"
#include "platform/gdi/GradientFill.h"

#include <QAction>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace gdi = platform::gdi;

namespace {

// One chooser is shared by every button and created on first use. While it is empty, the real menu
// runs.
CRestrictedButton::MenuChooser& menuChooser() {
    static CRestrictedButton::MenuChooser chooser;
    return chooser;
}

}  // namespace

// The texts are indexed by state, from "可 排" at 0 to "不可排" at 4. Each menu action carries its
// command ID as data, which OnRButtonDown reads back.
CRestrictedButton::CRestrictedButton(QWidget* parent)
    : QAbstractButton(parent),
      m_strTexts{QStringLiteral("可 排"), QStringLiteral("尽量排"), QStringLiteral("一定排"),
                 QStringLiteral("尽量不排"), QStringLiteral("不可排")},
      m_pNotify(new NMRESTRICTEDBUTTON) {
    m_pNotify->idFrom = IDC_RESTRICTED_CELL;
    const std::pair<int, QString> items[] = {
        {ID_RES_KEPAI, QStringLiteral("可排")},     {ID_RES_BUKEPAI, QStringLiteral("不可排")},
        {ID_RES_YIDINGPAI, QStringLiteral("一定排")}, {ID_RES_JINLIANGPAI, QStringLiteral("尽量排")},
        {ID_RES_JINLIANGBUPAI, QStringLiteral("尽量不排")},
    };
    for (const auto& [id, text] : items)
        m_Menu.addAction(text)->setData(id);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    m_hoverTimer.setInterval(100);
    // Each tick checks whether the cursor has left the cell.
    connect(&m_hoverTimer, &QTimer::timeout, this, [this] { OnTimer(TIMER_RESTRICTED_HOVER); });
}

CRestrictedButton::~CRestrictedButton() { delete m_pNotify; }

void CRestrictedButton::SetMenuChooserForTesting(MenuChooser chooser) { menuChooser() = std::move(chooser); }

bool CRestrictedButton::CreateCell(tagTIMESLICE slot, const QString& caption, unsigned style, const RECT& rect,
                                   QWidget* parent, unsigned id) {
    m_Timeslice = slot;
    setText(caption);
    if (!controls::CreateChildWindow(this, parent, rect, style, id))
        return false;
    m_bCreated = true;
    return true;
}

// Example: from 0, clicks give 4, then 2, 1, 3 and back to 0. Any unknown state starts again at 0.
int CRestrictedButton::NextState(int state) {
    switch (state) {
    case SlotAllowed:
        return SlotForbidden;
    case SlotForbidden:
        return SlotFixed;
    case SlotFixed:
        return SlotPreferred;
    case SlotPreferred:
        return SlotAvoided;
    default:
        return SlotAllowed;
    }
}

QString CRestrictedButton::StateText(int state) const {
    return state >= 0 && state <= 4 ? m_strTexts[state] : QString();
}

// The state is stored without comparing, so setting the current state again still repaints and its
// callers still notify.
void CRestrictedButton::setState(int state) {
    m_nState = state;
    update();
}

// Every field except the click point is rewritten, so x and y keep their last values.
void CRestrictedButton::fill(unsigned code) {
    m_pNotify->hwndFrom = this;
    m_pNotify->idFrom = IDC_RESTRICTED_CELL;
    m_pNotify->code = code;
    m_pNotify->Timeslice = m_Timeslice;
    m_pNotify->sender = this;
}

void CRestrictedButton::NotifyStateChanged() {
    fill(NM_RESTRICTED_STATECHANGED);
    emit Notify(0, *m_pNotify);
}

// The state-change notice goes first. A receiver may delete this cell, since the grid connects
// directly, so the guarded pointer is checked before the click notice is sent with its
// client-coordinate point.
void CRestrictedButton::OnLButtonDown(unsigned, QPoint point) {
    setState(NextState(m_nState));
    QPointer<CRestrictedButton> alive(this);
    NotifyStateChanged();
    if (!alive)
        return;
    fill(NM_RESTRICTED_LCLICK);
    m_pNotify->x = point.x();
    m_pNotify->y = point.y();
    emit Notify(0, *m_pNotify);
}

// A double click advances the state once more but sends no click notice.
void CRestrictedButton::OnLButtonDblClk(unsigned, QPoint) {
    setState(NextState(m_nState));
    NotifyStateChanged();
}

// The menu opens at the screen point of the press. The command is either the chooser's answer or
// the chosen action's data, and 0 (menu dismissed) changes nothing.
void CRestrictedButton::OnRButtonDown(unsigned, QPoint point) {
    const QPoint screen = mapToGlobal(point);
    int command = 0;
    if (menuChooser()) {
        command = menuChooser()(m_Menu, screen);
    } else if (QAction* chosen = m_Menu.exec(screen)) {
        command = chosen->data().toInt();
    }
    if (command)
        OnCommand(command);
}

void CRestrictedButton::OnCommand(int commandId) {
    switch (commandId) {
    case ID_RES_KEPAI:
        OnKepai();
        break;
    case ID_RES_JINLIANGPAI:
        OnJinliangpai();
        break;
    case ID_RES_YIDINGPAI:
        OnYidingpai();
        break;
    case ID_RES_JINLIANGBUPAI:
        OnJinliangbupai();
        break;
    case ID_RES_BUKEPAI:
        OnBukepai();
        break;
    default:
        break;
    }
}

// Each menu handler sets its state and notifies, even when the cell already had that state.
void CRestrictedButton::OnKepai() {
    setState(SlotAllowed);
    NotifyStateChanged();
}
void CRestrictedButton::OnJinliangpai() {
    setState(SlotPreferred);
    NotifyStateChanged();
}
void CRestrictedButton::OnYidingpai() {
    setState(SlotFixed);
    NotifyStateChanged();
}
void CRestrictedButton::OnJinliangbupai() {
    setState(SlotAvoided);
    NotifyStateChanged();
}
void CRestrictedButton::OnBukepai() {
    setState(SlotForbidden);
    NotifyStateChanged();
}

// Only the first move of a hover sets the flag, starts the timer and repaints. Later moves do
// nothing until hover ends.
void CRestrictedButton::OnMouseMove(unsigned, QPoint) {
    if (m_bHover)
        return;
    m_bHover = 1;
    m_hoverTimer.start();
    update();
}

// The cell's rectangle is compared with the cursor in screen coordinates, and hover stays on while
// the cursor is inside. Once it is outside, hover is cleared and the timer stops, so hover also
// ends when no leave event arrives.
void CRestrictedButton::OnTimer(int timerId) {
    if (timerId != TIMER_RESTRICTED_HOVER)
        return;
    const QRect window(mapToGlobal(QPoint(0, 0)), size());
    if (window.contains(controls::CursorPos()))
        return;
    m_bHover = 0;
    update();
    m_hoverTimer.stop();
}

// Hover is cleared without stopping the timer. The timer's next tick finds the cursor outside and
// stops itself.
void CRestrictedButton::OnMouseLeave() {
    m_bHover = 0;
    update();
}

// The tracker is asked before any handler runs. The guarded pointer is checked before the base
// class sees the press, because the handlers emit signals whose receivers may delete the cell.
void CRestrictedButton::mousePressEvent(QMouseEvent* event) {
    const bool second = m_clicks.IsSecondPress(event);
    const QPoint point = event->position().toPoint();
    QPointer<CRestrictedButton> alive(this);
    if (event->button() == Qt::LeftButton) {
        if (second)
            OnLButtonDblClk(0, point);
        else
            OnLButtonDown(0, point);
        if (alive)
            QAbstractButton::mousePressEvent(event);
    } else if (event->button() == Qt::RightButton) {
        // A quick second right press is a double click, which opens no menu.
        if (!second)
            OnRButtonDown(0, point);
        event->accept();
    } else {
        QAbstractButton::mousePressEvent(event);
    }
}

// A left double click advances the state here only when the tracker reports it was not already
// taken by a second press. The event is accepted either way.
void CRestrictedButton::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!m_clicks.ConsumeDoubleClick() && event->button() == Qt::LeftButton)
        OnLButtonDblClk(0, event->position().toPoint());
    event->accept();
}

// Only left releases reach the button base; right releases are accepted and go no further.
void CRestrictedButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        QAbstractButton::mouseReleaseEvent(event);
    event->accept();
}

void CRestrictedButton::mouseMoveEvent(QMouseEvent* event) {
    OnMouseMove(0, event->position().toPoint());
    QAbstractButton::mouseMoveEvent(event);
}

void CRestrictedButton::leaveEvent(QEvent* event) {
    OnMouseLeave();
    QAbstractButton::leaveEvent(event);
}

void CRestrictedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawItem(painter, RECT{0, 0, width(), height()});
}

// The rectangle is kept in m_rcDraw. An empty rectangle, or a state with no colours, draws
// nothing. Text is drawn only when the font rule gives a positive size, and hover adds a patterned
// frame inset by one pixel.
void CRestrictedButton::DrawItem(QPainter& painter, const RECT& rect) {
    m_rcDraw = rect;
    const int L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
    const int W = R - L, H = B - T;
    controls::GradientColours colours;
    if (W <= 0 || H <= 0 || !controls::RestrictedCellColours(m_nState, colours))
        return;
    gdi::FillFourTriangleGradient(painter, rect, QPoint(L + (R - L) / 2, T + (B - T) / 2), colours.edge,
                                  colours.centre);
    const controls::FontSize size = controls::RestrictedCellFont(W, H);
    if (size.height > 0 && size.width > 0) {
        painter.setFont(gdi::ToQFont(controls::LabelFont(size, QStringLiteral("仿宋"))));
        painter.setPen(Qt::black);
        gdi::DrawText(painter, StateText(m_nState), rect, gdi::DT_CENTER | gdi::DT_VCENTER | gdi::DT_SINGLELINE);
    }
    if (m_bHover)
        gdi::FillPatternFrame(painter, RECT{L + 1, T + 1, R - 1, B - 1}, 5);
}
