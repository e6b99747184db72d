#pragma once

#include <QSignalSpy>

namespace test_support {

// The bound on every wait for something that must happen. It only ends a hang: it is far beyond
// what any step takes on a machine loaded with sanitizer builds, so no run passes or fails by
// the machine's speed.
inline constexpr int kHangBoundMs = 300000;

// True once `spy` holds at least `count` signals, those sent before the call included (a fast
// run can end inside the click that starts it, before the test begins to wait).
bool WaitForSignals(QSignalSpy& spy, int count = 1, int boundMs = kHangBoundMs);

}  // namespace test_support
