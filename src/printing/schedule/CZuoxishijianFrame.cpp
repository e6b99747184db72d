#include "printing/schedule/CZuoxishijianFrame.h"

#include "platform/ui/FormView.h"
#include "shell/ChildFrameMessages.h"

CZuoxishijianFrame::CZuoxishijianFrame(QWidget* parent) : MdiChildFrame(128, parent) {}

void CZuoxishijianFrame::OnInitialUpdate() {
    if (auto* view = qobject_cast<platform::ui::FormView*>(GetActiveView()))
        view->Create();
}

void CZuoxishijianFrame::OnClosed() { PostMainWindowMessage(WM_ZUOXI_CLOSED, 0, 0, this); }
