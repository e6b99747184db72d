#include "controls/DoubleClickTracker.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

namespace controls {

bool DoubleClickTracker::IsSecondPress(const QMouseEvent* event) {
    const qint64 now = qint64(event->timestamp());
    const QPoint pos = event->globalPosition().toPoint();
    const QStyleHints* hints = QGuiApplication::styleHints();
    // An event made without a time (timestamp 0) never pairs up with another.
    const bool second = now > 0 && m_lastTime > 0 && event->button() == m_lastButton &&
                        now - m_lastTime < hints->mouseDoubleClickInterval() &&
                        (pos - m_lastPos).manhattanLength() <= hints->mouseDoubleClickDistance();
    if (second) {
        // A third quick press starts a new click rather than another double click.
        m_lastTime = -1;
        m_lastButton = Qt::NoButton;
    } else {
        m_lastTime = now;
        m_lastButton = event->button();
        m_lastPos = pos;
    }
    m_pendingDouble = second;
    return second;
}

bool DoubleClickTracker::ConsumeDoubleClick() {
    const bool handled = m_pendingDouble;
    m_pendingDouble = false;
    return handled;
}

}  // namespace controls
