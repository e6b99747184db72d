/*
 * Ties a register child frame to its active substitution view: it creates the view on the first
 * update, asks about pending substitutions before closing, and posts a closed message to the main
 * window after closing.
 */
#include "substitute/CDaikeFrame.h"

#include "platform/ui/MessageBox.h"
#include "shell/ChildFrameMessages.h"
#include "substitute/CDaikeView.h"

using namespace platform::ui;

CDaikeFrame::CDaikeFrame(QWidget* parent) : MdiChildFrame(180, parent) {}

CDaikeView* CDaikeFrame::View() const { return qobject_cast<CDaikeView*>(GetActiveView()); }

void CDaikeFrame::OnInitialUpdate() {
    if (CDaikeView* view = View())
        view->Create();
}

bool CDaikeFrame::OnClose() {
    CDaikeView* view = View();
    // With no view, or nothing pending, the frame closes without asking.
    if (!view || !view->HasPending())
        return true;
    return platform::ui::AskSaveBeforeClose(view, QStringLiteral("代课信息已被更改,是否保存?"), [view] { return view->SaveChanges(); });
}

void CDaikeFrame::OnClosed() { PostMainWindowMessage(WM_DAIKE_CLOSED, 0, 0, this); }
