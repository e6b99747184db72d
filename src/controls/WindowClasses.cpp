#include "controls/WindowClasses.h"

#include <QMutex>
#include <QSet>

namespace controls {

namespace {
QMutex g_lock;
QSet<QString>& registered() {
    static QSet<QString> names;
    return names;
}
}  // namespace

bool RegisterWindowClass(const QString& name) {
    if (name.isEmpty())
        return false;
    QMutexLocker lock(&g_lock);
    registered().insert(name);
    return true;
}

bool IsWindowClassRegistered(const QString& name) {
    QMutexLocker lock(&g_lock);
    return registered().contains(name);
}

}  // namespace controls
