/*
 * Opens one X display connection for the object's lifetime and interns the three indicator names
 * once; each Read then asks XKB for the lights of those named indicators. A failed connection
 * leaves a null handle that every later call checks, so Read yields nothing and the destructor
 * closes nothing.
 */
#include "platform/sys/KeyboardLocks.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace platform::sys {

struct X11KeyboardLocks::Display {
    ::Display* handle = nullptr;
    Atom caps = None;
    Atom num = None;
    Atom scroll = None;
};

X11KeyboardLocks::X11KeyboardLocks() : m_display(std::make_unique<Display>()) {
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    int reason = 0;
    // XkbOpenDisplay also checks that the server speaks XKB.
    m_display->handle = XkbOpenDisplay(nullptr, nullptr, nullptr, &major, &minor, &reason);
    if (!m_display->handle)
        return;
    m_display->caps = XInternAtom(m_display->handle, "Caps Lock", False);
    m_display->num = XInternAtom(m_display->handle, "Num Lock", False);
    m_display->scroll = XInternAtom(m_display->handle, "Scroll Lock", False);
}

X11KeyboardLocks::~X11KeyboardLocks() {
    if (m_display->handle)
        XCloseDisplay(m_display->handle);
}

bool X11KeyboardLocks::IsConnected() const { return m_display->handle != nullptr; }

std::optional<LockKeyState> X11KeyboardLocks::Read() {
    if (!m_display->handle)
        return std::nullopt;
    // A name left as None, or an indicator the server cannot report, counts as unlit rather than
    // failing the whole read.
    const auto lit = [&](Atom name) {
        Bool on = False;
        return name != None && XkbGetNamedIndicator(m_display->handle, name, nullptr, &on, nullptr, nullptr) &&
               on == True;
    };
    return LockKeyState{lit(m_display->caps), lit(m_display->num), lit(m_display->scroll)};
}

}  // namespace platform::sys
