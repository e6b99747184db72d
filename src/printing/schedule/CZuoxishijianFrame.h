#pragma once

#include "platform/ui/MdiChildFrame.h"

// The daily schedule window of the main frame. Closing it tells the main frame, which then
// forgets it; nothing is saved and nothing is asked.
class CZuoxishijianFrame : public platform::ui::MdiChildFrame {
    Q_OBJECT
public:
    explicit CZuoxishijianFrame(QWidget* parent = nullptr);

    void OnInitialUpdate() override;

protected:
    void OnClosed() override;
};
