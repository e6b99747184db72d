/*
 * Builds school-week records and drives widgets with synthetic mouse events sent straight to them,
 * then paints them and compares colours for tests of the grid controls. Click and DoubleClick are
 * built from SendMouse, and each event is placed at a fixed time offset from the caller's
 * timestamp. Render and Near let a test read single pixels and accept small colour differences.
 */
#include "ControlsTestSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWidget>

#include <cstdlib>

namespace controls_test {

// Each period count is written both to its WubieJieshu slot (0 morning reading, 1 morning, 2
// afternoon, 3 evening) and to its named field, and BuildTimeslices is called only after all of
// them are set.
CSchoolRecord Week(const std::vector<int>& days, int zao, int mor, int aft, int eve) {
    CSchoolRecord r;
    r.XingqiList = days;
    r.WubieJieshu[0] = r.zaonum = zao;
    r.WubieJieshu[1] = r.Mornum = mor;
    r.WubieJieshu[2] = r.Aftnum = aft;
    r.WubieJieshu[3] = r.Evenum = eve;
    r.BuildTimeslices();
    return r;
}

void SendMouse(QWidget* widget, int type, Qt::MouseButton button, QPoint pos, qint64 timestamp) {
    // The held buttons match what a real event reports: none on release and move, the given button
    // on press and double click.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
                                      ? Qt::MouseButtons(Qt::NoButton)
                                      : Qt::MouseButtons(button);
    QMouseEvent event(QEvent::Type(type), QPointF(pos), QPointF(widget->mapToGlobal(pos)), button, held,
                      Qt::NoModifier, QPointingDevice::primaryPointingDevice());
    // The caller's time replaces the event's own, so a sequence of events can be spaced exactly as
    // a test needs.
    event.setTimestamp(quint64(timestamp));
    QApplication::sendEvent(widget, &event);
}

void Click(QWidget* widget, Qt::MouseButton button, QPoint pos, qint64 timestamp) {
    SendMouse(widget, QEvent::MouseButtonPress, button, pos, timestamp);
    SendMouse(widget, QEvent::MouseButtonRelease, button, pos, timestamp + 10);
}

void DoubleClick(QWidget* widget, Qt::MouseButton button, QPoint pos, qint64 timestamp, QPoint secondOffset) {
    // With timestamp 5000 the events fall at 5000 (press), 5010 (release), 5100 (press and double
    // click) and 5110 (release).
    Click(widget, button, pos, timestamp);
    const QPoint second = pos + secondOffset;
    SendMouse(widget, QEvent::MouseButtonPress, button, second, timestamp + 100);
    SendMouse(widget, QEvent::MouseButtonDblClick, button, second, timestamp + 100);
    SendMouse(widget, QEvent::MouseButtonRelease, button, second, timestamp + 110);
}

// A move carries no button and a fixed time of 1.
void Move(QWidget* widget, QPoint pos) { SendMouse(widget, QEvent::MouseMove, Qt::NoButton, pos, 1); }

QImage Render(QWidget* widget) {
    QImage image(widget->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    // The image is filled white first because only the widget and its children are drawn, not a
    // window background, so any unpainted area reads as white.
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Channels are compared separately and alpha is ignored: with tolerance 4, (10,10,10) is near
// (14,6,10) but not (15,10,10).
bool Near(const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Objects queued with deleteLater are deleted only when DeferredDelete events are processed, which
// this call does without running the event loop.
void FlushDeletions() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace controls_test
