#pragma once

#include <memory>
#include <optional>

namespace platform::sys {

// The state of the three lock keys, as the keyboard's indicator lights show it.
struct LockKeyState {
    bool caps = false;
    bool num = false;
    bool scroll = false;

    bool operator==(const LockKeyState&) const = default;
};

// Reads the lock keys from an X11 display through its keyboard extension (XKB), by the
// indicator names "Caps Lock", "Num Lock" and "Scroll Lock". Only an X11 session has such a
// display; elsewhere (Wayland without X, a headless run) Read gives nothing.
class X11KeyboardLocks {
public:
    X11KeyboardLocks();  // connects to the display named by DISPLAY
    ~X11KeyboardLocks();
    X11KeyboardLocks(const X11KeyboardLocks&) = delete;
    X11KeyboardLocks& operator=(const X11KeyboardLocks&) = delete;

    bool IsConnected() const;
    std::optional<LockKeyState> Read();

private:
    struct Display;
    std::unique_ptr<Display> m_display;
};

}  // namespace platform::sys
