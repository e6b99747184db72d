#pragma once

#include "platform/ui/Dialog.h"

// The About box: the program's icon and version.
class CAboutDlg : public platform::ui::Dialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};
