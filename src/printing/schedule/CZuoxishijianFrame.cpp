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
    using namespace platform::ui;
    switch (MessageBox(view, QStringLiteral("作息时间已被更改,是否保存?"), QStringLiteral("提示"), MB_YESNOCANCEL)) {
    case IDYES:
        // A save that failed has shown its error; the window stays with the edits.
        return view->SaveChanges();
    case IDNO:
        return true;
    default:
        return false;
    }
}

void CZuoxishijianFrame::OnClosed() { PostMainWindowMessage(WM_ZUOXI_CLOSED, 0, 0, this); }
