/*
 * Child frame of the timetable print view. Its initial update has the active view create itself,
 * and closing posts WM_DAYING_CLOSED to the main window with this frame.
 */
#include "printing/CDayingCourseFrame.h"

#include "printing/CDayingCourseView.h"
#include "shell/ChildFrameMessages.h"

CDayingCourseFrame::CDayingCourseFrame(QWidget* parent) : MdiChildFrame(137, parent) {}

void CDayingCourseFrame::OnInitialUpdate() {
    if (auto* view = qobject_cast<CDayingCourseView*>(GetActiveView()))
        view->Create();
}

bool CDayingCourseFrame::OnClose() {
    PostMainWindowMessage(WM_DAYING_CLOSED, 0, 0, this);
    return true;
}
