#pragma once

#include "data/SchoolRecord.h"

#include <QColor>
#include <QImage>
#include <QPoint>

#include <vector>

class QWidget;

namespace controls_test {

// A school week with the given days and period counts (morning reading, morning, afternoon,
// evening), its slot list built.
CSchoolRecord Week(const std::vector<int>& days, int zao, int mor, int aft, int eve);

// Sends one mouse event to the widget as the window system would, with a time of our choosing.
void SendMouse(QWidget* widget, int type, Qt::MouseButton button, QPoint pos, qint64 timestamp);
// A whole click: press and release.
void Click(QWidget* widget, Qt::MouseButton button, QPoint pos, qint64 timestamp);
// A double click as Qt delivers it: press, release, press, double click, release; the second
// press and what follows it land `secondOffset` away from the first.
void DoubleClick(QWidget* widget, Qt::MouseButton button, QPoint pos, qint64 timestamp, QPoint secondOffset = {});
void Move(QWidget* widget, QPoint pos);

// Paints the widget alone into an image of its size.
QImage Render(QWidget* widget);

bool Near(const QColor& a, const QColor& b, int tolerance = 4);

// Deletes what the grids handed to the event loop for deletion.
void FlushDeletions();

}  // namespace controls_test
