/*
 * Keeps a process-wide set of registered control names under a mutex; the first registration that
 * brings a maker also gives the dialog builder a factory that ignores the template and calls the
 * maker with the parent.
 */
#include "controls/WindowClasses.h"

#include "platform/ui/DialogBuilder.h"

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

bool RegisterWindowClass(const QString& name, std::function<QWidget*(QWidget* parent)> make) {
    if (name.isEmpty())
        return false;
    {
        QMutexLocker lock(&g_lock);
        // A repeated name reports success but hands its maker to no one, so the first
        // registration's maker is the one used.
        if (registered().contains(name))
            return true;
        registered().insert(name);
    }
    if (make)
        platform::ui::RegisterControlClass(
            name, [make](const platform::ui::ControlTemplate&, QWidget* parent) { return make(parent); });
    return true;
}

bool IsWindowClassRegistered(const QString& name) {
    QMutexLocker lock(&g_lock);
    return registered().contains(name);
}

}  // namespace controls
