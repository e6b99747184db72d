#pragma once

#include "platform/sys/KeyboardLocks.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QStatusBar;

// The status bar's CAP, NUM and SCRL panes: each is lit while its lock key is on. The state is
// read after every key pressed or released in the program and whenever the program becomes
// active again (a lock may change while another program has the keyboard). Only an X11 session
// tells the state; elsewhere the panes stay off.
class LockIndicators : public QObject {
    Q_OBJECT
public:
    LockIndicators(QStatusBar* bar, QObject* parent);
    ~LockIndicators() override;

    void Refresh();

    // Test seam: where the state comes from (null restores the keyboard).
    using Reader = std::function<std::optional<platform::sys::LockKeyState>()>;
    static Reader SetReaderForTesting(Reader reader);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<platform::sys::LockKeyState> read();

    QLabel* m_caps = nullptr;
    QLabel* m_num = nullptr;
    QLabel* m_scroll = nullptr;
    std::unique_ptr<platform::sys::X11KeyboardLocks> m_x11;
};
