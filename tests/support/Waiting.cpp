/*
 * Checks the spy first, so signals already caught return true without turning the event loop.
 */
#include "support/Waiting.h"

#include <QTest>

namespace test_support {

bool WaitForSignals(QSignalSpy& spy, int count, int boundMs) {
    return spy.count() >= count || QTest::qWaitFor([&] { return spy.count() >= count; }, boundMs);
}

}  // namespace test_support
