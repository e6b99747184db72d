#include "platform/ui/LockWaitCursor.h"

#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>

namespace platform::ui {
namespace {

bool g_cursorShown = false;  // read and written on the user-interface thread only

void onLockWait() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread() || !qobject_cast<QGuiApplication*>(app))
        return;
    if (g_cursorShown)
        return;
    g_cursorShown = true;
    // Takes effect at once, without the event loop that the waiting statement holds up.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QTimer::singleShot(0, app, [] {
        g_cursorShown = false;
        QGuiApplication::restoreOverrideCursor();
    });
}

}  // namespace

void ShowBusyCursorWhileWaitingForLocks() { db::Connection::SetLockWaitObserver(onLockWait); }

}  // namespace platform::ui
