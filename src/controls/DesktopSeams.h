#pragma once

#include <QPoint>
#include <QSize>

#include <functional>

// Where the controls ask the desktop for the cursor and the screen size. The hover timers and
// the tooltip read them at each tick; tests put their own answers in place.
namespace controls {

QPoint CursorPos();
QSize ScreenSize();

// An empty function restores the real desktop.
void SetCursorPosForTesting(std::function<QPoint()> source);
void SetScreenSizeForTesting(std::function<QSize()> source);

}  // namespace controls
