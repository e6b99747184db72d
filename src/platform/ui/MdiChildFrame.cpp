/*
 * Hosts one view in a margin-free layout. The frame ends either through a close that OnClose may
 * refuse, or through DestroyWindow, which asks nothing. m_destroying ensures that across both
 * paths frameDestroyed is emitted at most once.
 */
#include "platform/ui/MdiChildFrame.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QVBoxLayout>

namespace platform::ui {

MdiChildFrame::MdiChildFrame(int menuResourceId, QWidget* parent)
    : QWidget(parent), m_menuResourceId(menuResourceId), m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    // An accepted close deletes the frame itself.
    setAttribute(Qt::WA_DeleteOnClose);
}

void MdiChildFrame::SetView(QWidget* view) {
    // The old view is deleted later rather than at once, and only the new view is added to the
    // layout.
    if (m_view)
        m_view->deleteLater();
    m_view = view;
    if (view)
        m_layout->addWidget(view);
}

void MdiChildFrame::DestroyWindow() {
    if (m_destroying)
        return;
    m_destroying = true;
    emit frameDestroyed(this);
    // The frame lives inside the MDI area's sub-window; both go.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // Hiding first removes the sub-window from sight now; the deletion itself waits for the
        // event loop.
        sub->hide();
        sub->deleteLater();
    } else {
        hide();
        deleteLater();
    }
}

void MdiChildFrame::closeEvent(QCloseEvent* event) {
    if (m_destroying) {
        event->accept();
        return;
    }
    if (!OnClose()) {
        event->ignore();
        return;
    }
    event->accept();
    m_destroying = true;
    OnClosed();
    emit frameDestroyed(this);
}

}  // namespace platform::ui
