#include "platform/ui/SpinButton.h"

#include "platform/ui/WindowText.h"
#include "platform/variant/Blanks.h"

#include <QKeyEvent>
#include <QToolButton>

#include <algorithm>

namespace platform::ui {

SpinButton::SpinButton(QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this)) {
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    m_up->setAutoRepeat(true);
    m_down->setAutoRepeat(true);
    // The control counts up from the lower end: with a range given high to low the up arrow
    // still moves towards the upper value, so callers may give the ends in either order.
    connect(m_up, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
}

void SpinButton::SetRange(int lower, int upper) {
    // A new range leaves the buddy's text alone: the text is what the user typed or chose, and
    // a range change must not overwrite it; only the remembered position is kept inside it.
    m_lower = lower;
    m_upper = upper;
    m_pos = std::clamp(m_pos, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
}

int SpinButton::GetPos() const {
    if (m_buddy && m_setBuddyInt) {
        bool ok = false;
        const int value = platform::BlanksTrimmed(GetWindowText(m_buddy)).toInt(&ok);
        if (ok)
            return value;
    }
    return m_pos;
}

void SpinButton::SetPos(int pos) {
    m_pos = std::clamp(pos, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
    if (m_buddy && m_setBuddyInt)
        SetWindowText(m_buddy, QString::number(m_pos));
}

void SpinButton::SetBuddy(QWidget* buddy, bool setInt) {
    if (m_buddy)
        m_buddy->removeEventFilter(this);
    m_buddy = buddy;
    m_setBuddyInt = setInt;
    // The buddy keeps its typing; its Up and Down keys step the spin.
    if (m_buddy)
        m_buddy->installEventFilter(this);
}

void SpinButton::AlignToBuddy() {
    if (!m_buddy || m_buddy->parentWidget() != parentWidget())
        return;
    QRect buddy = m_buddy->geometry();
    const int side = std::min(width(), buddy.width() / 2);
    buddy.setWidth(buddy.width() - side);
    m_buddy->setGeometry(buddy);
    setGeometry(buddy.right() + 1, buddy.top(), side, buddy.height());
}

bool SpinButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_buddy && event->type() == QEvent::KeyPress && isEnabled() && !isHidden()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? +1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SpinButton::Step(int delta) {
    const int current = GetPos();
    const int direction = m_upper >= m_lower ? 1 : -1;
    emit deltaPos(current, delta * direction);
    int next = current + delta * direction;
    const int low = std::min(m_lower, m_upper);
    const int high = std::max(m_lower, m_upper);
    if (m_wrap && next > high)
        next = low;
    else if (m_wrap && next < low)
        next = high;
    SetPos(next);
    emit posChanged(m_pos);
}

void SpinButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    m_down->setGeometry(0, half, width(), height() - half);
}

}  // namespace platform::ui
