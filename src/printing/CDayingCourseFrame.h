#pragma once

#include "platform/ui/MdiChildFrame.h"

// The child window around the timetable print view. Every print frame tells the main window
// when it closes; the main frame forgets only the one it opened itself.
class CDayingCourseFrame : public platform::ui::MdiChildFrame {
    Q_OBJECT
public:
    explicit CDayingCourseFrame(QWidget* parent = nullptr);
    void OnInitialUpdate() override;

protected:
    bool OnClose() override;
};
