#pragma once

#include "platform/ui/MdiChildFrame.h"

// The daily schedule window of the main frame. Closing it with edits not yet saved asks whether
// to save them, as the other windows do; once closed it tells the main frame, which forgets it.
class CZuoxishijianFrame : public platform::ui::MdiChildFrame {
    Q_OBJECT
public:
    explicit CZuoxishijianFrame(QWidget* parent = nullptr);

    void OnInitialUpdate() override;

protected:
    bool OnClose() override;
    void OnClosed() override;
};
