/*
 * Child frame of the adjustment window: creates the view on initial update, closes only when the
 * view's save question allows, then posts WM_TIAOKE_CLOSED to the main window.
 */
#include "adjustment/window/CTiaokeFrame.h"

#include "adjustment/window/CTiaokeView.h"
#include "shell/ChildFrameMessages.h"

CTiaokeFrame::CTiaokeFrame(QWidget* parent) : MdiChildFrame(180, parent) {}

CTiaokeView* CTiaokeFrame::View() const { return qobject_cast<CTiaokeView*>(GetActiveView()); }

void CTiaokeFrame::OnInitialUpdate() {
    if (CTiaokeView* view = View())
        view->Create();
}

bool CTiaokeFrame::OnClose() {
    CTiaokeView* view = View();
    return !view || view->QuerySaveOnClose() != 0;
}

void CTiaokeFrame::OnClosed() { PostMainWindowMessage(WM_TIAOKE_CLOSED, 0, 0, this); }
