#include "platform/ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace platform::ui {

void PlaceMainWindow(QWidget* window) {
    if (!window)
        return;
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    const QSize size(free.width() * 3 / 4, free.height() * 3 / 4);
    window->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, free));
}

void PlaceMdiChild(QMdiSubWindow* child, int index) {
    QMdiArea* area = child ? child->mdiArea() : nullptr;
    if (!area)
        return;
    // One step of the stagger: a title bar and the frame below it.
    const int spacing = std::max(1, child->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, child) +
                                        child->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, child));
    const QSize room = area->viewport()->size();
    // As many steps as a third of the area's height holds; the child gives up that room on
    // both sides, and the stagger starts again at the top once it is used up.
    const int steps = room.height() / (3 * spacing);
    const QSize size(std::max(room.width() - steps * spacing, room.width() / 2),
                     std::max(room.height() - steps * spacing, room.height() / 2));
    const int offset = spacing * (std::max(index, 0) % (steps + 1));
    child->setGeometry(QRect(QPoint(offset, offset), size));
}

}  // namespace platform::ui
