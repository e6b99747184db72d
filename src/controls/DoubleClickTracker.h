#pragma once

#include <QPoint>
#include <Qt>

class QMouseEvent;

namespace controls {

// Tells which press is the second press of a double click. Qt delivers that press as an
// ordinary press before the double-click event; the cells treat it as the double click itself,
// as their owners expect one press report per double click.
class DoubleClickTracker {
public:
    // Call for every press, in order.
    bool IsSecondPress(const QMouseEvent* event);
    // Call for every double-click event: true when its press was already taken as the double
    // click, false when the event came alone and must be handled as the double click.
    bool ConsumeDoubleClick();

private:
    qint64 m_lastTime = -1;
    Qt::MouseButton m_lastButton = Qt::NoButton;
    QPoint m_lastPos;
    bool m_pendingDouble = false;
};

}  // namespace controls
