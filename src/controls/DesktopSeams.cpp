/*
 * Answers cursor and screen-size queries from replaceable functions kept in function-local
 * statics. A set function answers alone; an empty one lets Qt answer.
 */
#include "controls/DesktopSeams.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace controls {

namespace {
std::function<QPoint()>& cursorSource() {
    static std::function<QPoint()> source;
    return source;
}
std::function<QSize()>& screenSource() {
    static std::function<QSize()> source;
    return source;
}
}  // namespace

QPoint CursorPos() {
    if (cursorSource())
        return cursorSource()();
    return QCursor::pos();
}

QSize ScreenSize() {
    if (screenSource())
        return screenSource()();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->geometry().size();
    // Without a primary screen the size falls back to 1024 by 768.
    return QSize(1024, 768);
}

void SetCursorPosForTesting(std::function<QPoint()> source) { cursorSource() = std::move(source); }
void SetScreenSizeForTesting(std::function<QSize()> source) { screenSource() = std::move(source); }

}  // namespace controls
