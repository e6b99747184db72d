/*
 * Lays lesson buttons out in a scrollable row: button i sits at 5 plus i times the pitch (button
 * plus gap) from the corner, less the scroll offset kept in m_ptOffset. Each AddCourse grows the
 * horizontal range to cover the new button before creating it on the viewport. OnSize resizes
 * every button by the resize rule, resets the range and re-lays them all. Button notifications
 * arrive synchronously in OnCellNotify, which swaps in the strip's code and emits the button's own
 * block.
 */
#include "controls/CourseNoCtrl.h"

#include "controls/CellColours.h"
#include "controls/ChildWindow.h"
#include "controls/ControlCodes.h"
#include "controls/WindowClasses.h"

#include <QScrollBar>

CourseNoCtrl::CourseNoCtrl(QWidget* parent) : CDialogScrollView(parent) {
    RegisterWndClass();
    // The strip scrolls sideways only.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A scroll area paints its viewport in the base colour; the strip shows the menu colour.
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, controls::kGridBackground);
    pal.setColor(QPalette::Base, controls::kGridBackground);
    viewport()->setPalette(pal);
    viewport()->setAutoFillBackground(true);
}

CourseNoCtrl::~CourseNoCtrl() = default;

bool CourseNoCtrl::RegisterWndClass() {
    return controls::RegisterWindowClass(QString::fromLatin1(kClassName),
                                         [](QWidget* parent) -> QWidget* { return new CourseNoCtrl(parent); });
}

QSize CourseNoCtrl::AttachButtonSize(bool horizontal, int W, int H) {
    if (horizontal) {
        // An eighth of the width is used only from 55 up, else 50: W 400 gives 50 and W 600 gives
        // 75. The height is H, at least 50.
        const int w = W / 8 >= 55 ? W / 8 : 50;
        return QSize(w, H < 50 ? 50 : H);
    }
    const int h = H / 8 >= 55 ? H / 8 : 50;
    return QSize(W < 80 ? 80 : W, h);
}

QSize CourseNoCtrl::ResizeButtonSize(bool horizontal, int W, int H) {
    if (horizontal) {
        // Unlike the attach rule, the horizontal width never drops below 120: W 800 gives 120 and
        // W 1200 gives 150. The vertical height keeps the attach rule.
        const int w = W / 8 >= 120 ? W / 8 : 120;
        return QSize(w, H < 50 ? 50 : H);
    }
    const int h = H / 8 >= 55 ? H / 8 : 50;
    return QSize(W < 120 ? 120 : W, h);
}

QRect CourseNoCtrl::ButtonRect(bool horizontal, int i, QSize button, QSize gap, QPoint offset) {
    // With a button 75 wide, a gap of 5 and an offset x of 10, button 2 goes at left 5 + 80 × 2 −
    // 10 = 155, top 5.
    if (horizontal)
        return QRect(5 + (button.width() + gap.width()) * i - offset.x(), 5 - offset.y(), button.width(),
                     button.height());
    return QRect(5 - offset.x(), 5 + (button.height() + gap.height()) * i - offset.y(), button.width(),
                 button.height());
}

unsigned CourseNoCtrl::StripCode(unsigned buttonCode) {
    switch (buttonCode) {
    case NM_COURSE_LBUTTONDOWN:
        return NM_STRIP_LBUTTONDOWN;
    case NM_COURSE_LBUTTONUP:
        return NM_STRIP_LBUTTONUP;
    case NM_COURSE_RBUTTONDOWN:
        return NM_STRIP_RBUTTONDOWN;
    case NM_COURSE_RBUTTONUP:
        return NM_STRIP_RBUTTONUP;
    case NM_COURSE_MOUSEENTER:
        return NM_STRIP_MOUSEENTER;
    case NM_COURSE_MOUSELEAVE:
        return NM_STRIP_MOUSELEAVE;
    default:
        return 0;
    }
}

// The total is the margin of 5, last times the pitch, one more button and 30 to spare: a button of
// 75, a gap of 5 and last 3 give 5 + 240 + 75 + 30 = 350.
QSize CourseNoCtrl::totalFor(int last) const {
    return QSize(5 + (m_szButton.width() + m_szGap.width()) * last + m_szButton.width() + 30,
                 5 + m_szButton.height() + 30);
}

QSize CourseNoCtrl::outerLess25() const { return QSize(width() - 25, height() - 25); }

void CourseNoCtrl::PreSubclassWindow() {
    const QSize s = outerLess25();
    m_szButton = AttachButtonSize(m_bHorizontal != 0, s.width(), s.height());
}

CCourseButton* CourseNoCtrl::GetButton(int i) const {
    return i >= 0 && i < GetCount() ? m_Buttons[size_t(i)] : nullptr;
}

int CourseNoCtrl::AddCourse(int kind, const tagCOURSEALL& course, const COURSECELLTEXT& text) {
    m_ptOffset.setX(GetScrollPos(SB_HORZ));
    const int i = GetCount();
    if (m_bHorizontal) {
        // The range grows before the button is placed. The offset is then read again, so the new
        // button is placed against the position the bar holds after the change.
        SetScrollSizes(MM_TEXT, totalFor(i));
        m_ptOffset.setX(GetScrollPos(SB_HORZ));
    }
    const QRect r = ButtonRect(m_bHorizontal != 0, i, m_szButton, m_szGap, m_ptOffset);
    auto* button = new CCourseButton;
    m_Buttons.push_back(button);
    button->CreateCell(course.Timeslice, QString(), controls::WS_CHILD | controls::WS_VISIBLE,
                       controls::FromQRect(r), viewport(), IDC_COURSE_CELL);
    // A direct connection runs OnCellNotify inside the button's own emit, before the button
    // regains control.
    connect(button, &CCourseButton::Notify, this, &CourseNoCtrl::OnCellNotify, Qt::DirectConnection);
    button->m_CellText = text;
    button->m_nKind = kind;
    button->update();
    button->m_Course = course;
    // The stored record takes the button's m_Timeslice in place of the lesson's own value.
    button->m_Course.Timeslice = button->m_Timeslice;
    return i;
}

int CourseNoCtrl::AddCourse(int flag, int kind, const tagCOURSEALL& course, const COURSECELLTEXT& text) {
    const int i = AddCourse(kind, course, text);
    m_Buttons[size_t(i)]->m_nFlag = flag;
    return i;
}

void CourseNoCtrl::RemoveAll() {
    // The pointers are dropped at once; the widgets themselves go when control returns to the
    // event loop.
    for (auto it = m_Buttons.rbegin(); it != m_Buttons.rend(); ++it)
        controls::DisposeChild(*it);
    m_Buttons.clear();
    SetScrollSizes(MM_TEXT, QSize(0, 0));
    m_ptOffset = QPoint(0, 0);
}

void CourseNoCtrl::OnSize(unsigned type, int cx, int cy) {
    CDialogScrollView::OnSize(type, cx, cy);
    const QSize s = outerLess25();
    m_szButton = ResizeButtonSize(m_bHorizontal != 0, s.width(), s.height());
    // The buttons change width with the strip, so the range follows them: otherwise the last
    // buttons could lie beyond the end of the scroll bar.
    if (m_bHorizontal && GetCount() > 0)
        SetScrollSizes(MM_TEXT, totalFor(GetCount() - 1));
    RecalcLayout();
}

void CourseNoCtrl::RecalcLayout() {
    m_ptOffset.setX(GetScrollPos(SB_HORZ));
    for (int i = 0; i < GetCount(); ++i) {
        CCourseButton* b = m_Buttons[size_t(i)];
        b->setGeometry(ButtonRect(m_bHorizontal != 0, i, m_szButton, m_szGap, m_ptOffset));
        b->update();
    }
}

void CourseNoCtrl::OnHScroll(int code, int position) {
    CDialogScrollView::OnHScroll(code, position);
    m_ptOffset.setX(GetScrollPos(SB_HORZ));
}

void CourseNoCtrl::OnCellNotify(int, const NMCOURSEBUTTON& block) {
    const unsigned code = StripCode(block.hdr.code);
    // Events outside the six button codes, and blocks without a sender, go no further.
    if (!code || !block.sender)
        return;
    // The button's own block goes on with only its code changed.
    NMCOURSEBUTTON* own = block.sender->m_pNotify;
    own->hdr.code = code;
    // The block sent on is the sender's, with wParam 0 whatever wParam arrived.
    emit Notify(0, *own);
}
