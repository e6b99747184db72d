#pragma once

#include "platform/ui/MdiChildFrame.h"

class CTiaokeView;

// The adjustment window's child frame: asks the view's save question before it closes and
// tells the main window that the adjustment is over.
class CTiaokeFrame : public platform::ui::MdiChildFrame {
    Q_OBJECT
public:
    explicit CTiaokeFrame(QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    CTiaokeView* View() const;

protected:
    bool OnClose() override;
    void OnClosed() override;
};
