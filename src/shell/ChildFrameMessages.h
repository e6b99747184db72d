#pragma once

#include <QObject>

// The private messages a child window posts to the main window when it closes. They keep their
// numbers and travel as a queued signal of one hub; the sender is carried so that the main
// frame can tell its own child from another frame of the same class.
enum : unsigned {
    WM_USER = 0x0400,
    WM_TIAOKE_CLOSED = WM_USER + 5000,  // 0x1788
    WM_DAIKE_CLOSED = WM_USER + 5001,   // 0x1789
    WM_DAYING_CLOSED = WM_USER + 5002,  // 0x178A
    WM_ZUOXI_CLOSED = WM_USER + 5003,   // 0x178B
};

class MainWindowMessages : public QObject {
    Q_OBJECT
public:
    static MainWindowMessages& Instance();

signals:
    void posted(unsigned message, quintptr wParam, qintptr lParam, quintptr sender);
};

// Posts a message to the main window: it arrives after the current event has been handled.
void PostMainWindowMessage(unsigned message, quintptr wParam = 0, qintptr lParam = 0,
                           const QObject* sender = nullptr);
