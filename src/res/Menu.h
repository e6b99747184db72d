#pragma once

#include <QKeySequence>
#include <QString>

#include <vector>

namespace res {

// One item of a menu resource: a command (id), a popup (items) or a separator.
struct MenuItem {
    QString text;
    int id = 0;  // 0: no command
    std::vector<MenuItem> items;
    bool separator = false;

    bool IsPopup() const { return !items.empty(); }
};

struct Accelerator {
    QKeySequence keys;
    int id;
};

// Menu resources: 128 the main menu, 137 the print window's menu, 180 the one-item menu of
// the adjustment and substitute-teaching windows.
const std::vector<MenuItem>& Menu(int resourceId);
// Accelerator table 128.
const std::vector<Accelerator>& Accelerators128();

}  // namespace res
