/*
 * Main-window messages pass through one process-wide hub, and its posted signal is emitted from a
 * queued call. Receivers therefore see a message only after the event being handled has returned.
 */
#include "shell/ChildFrameMessages.h"

#include <QCoreApplication>
#include <QMetaObject>

MainWindowMessages& MainWindowMessages::Instance() {
    static MainWindowMessages* hub = new MainWindowMessages;  // lives as long as the process
    return *hub;
}

void PostMainWindowMessage(unsigned message, quintptr wParam, qintptr lParam, const QObject* sender) {
    MainWindowMessages& hub = MainWindowMessages::Instance();
    // The sender travels as a number, so receivers compare addresses without touching an object
    // that may be gone.
    const quintptr from = reinterpret_cast<quintptr>(sender);
    QMetaObject::invokeMethod(
        &hub, [&hub, message, wParam, lParam, from] { emit hub.posted(message, wParam, lParam, from); },
        Qt::QueuedConnection);
}
