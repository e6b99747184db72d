/*
 * Creates the view on initial update. On close it asks whether to save only when the view reports
 * unsaved changes, saves through SaveChanges and returns the answer, which decides whether the
 * close goes ahead. Once closed it posts WM_ZUOXI_CLOSED to the main window.
 */
#include "printing/schedule/CZuoxishijianFrame.h"

#include "platform/ui/MessageBox.h"
#include "printing/schedule/CZuoxiShijianView.h"
#include "shell/ChildFrameMessages.h"

CZuoxishijianFrame::CZuoxishijianFrame(QWidget* parent) : MdiChildFrame(128, parent) {}

void CZuoxishijianFrame::OnInitialUpdate() {
    if (auto* view = qobject_cast<CZuoxiShijianView*>(GetActiveView()))
        view->Create();
}

bool CZuoxishijianFrame::OnClose() {
    auto* view = qobject_cast<CZuoxiShijianView*>(GetActiveView());
    if (!view || !view->HasUnsavedChanges())
        return true;
    return platform::ui::AskSaveBeforeClose(view, QStringLiteral("作息时间已被更改,是否保存?"), [view] { return view->SaveChanges(); });
}

void CZuoxishijianFrame::OnClosed() { PostMainWindowMessage(WM_ZUOXI_CLOSED, 0, 0, this); }
