#pragma once

#include "platform/ui/MdiChildFrame.h"

class CDaikeView;

// The register's child frame: asks about unsaved substitutions when closed and tells the main
// window that the register is gone.
class CDaikeFrame : public platform::ui::MdiChildFrame {
    Q_OBJECT
public:
    explicit CDaikeFrame(QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    CDaikeView* View() const;

protected:
    bool OnClose() override;
    void OnClosed() override;
};
