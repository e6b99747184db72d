#include "controls/DoubleClickTracker.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

#include <cstdlib>

namespace controls {

bool DoubleClickTracker::IsSecondPress(const QMouseEvent* event) {
    const qint64 now = qint64(event->timestamp());
    const QPoint pos = event->globalPosition().toPoint();
    const QStyleHints* hints = QGuiApplication::styleHints();
    // An event made without a time (timestamp 0) never pairs up with another. The distance is
    // measured along each axis, as Qt measures it when it decides on a double click: a stricter
    // test would take a slightly diagonal double click for two presses and a double click.
    const QPoint moved = pos - m_lastPos;
    const int distance = hints->mouseDoubleClickDistance();
    const bool second = now > 0 && m_lastTime > 0 && event->button() == m_lastButton &&
                        now - m_lastTime < hints->mouseDoubleClickInterval() && std::abs(moved.x()) <= distance &&
                        std::abs(moved.y()) <= distance;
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
