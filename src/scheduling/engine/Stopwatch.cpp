/*
 * Measures intervals with the performance counter when its frequency is positive, otherwise with
 * the tick count. The constructor takes the frequency, a start reading and the cost of one
 * reading, and StopwatchElapsed subtracts that cost before scaling to nanoseconds.
 */
#include "scheduling/engine/Stopwatch.h"

#include "platform/sys/Clock.h"

CStopwatch::CStopwatch() {
    const std::int64_t frequency = platform::sys::QueryPerformanceFrequency();
    m_Frequency = frequency;
    m_UsePerformanceCounter = frequency > 0 ? 1 : 0;
    const std::int64_t start = reading();
    m_Start = start;
    m_Overhead = reading() - start;
}

std::int64_t CStopwatch::reading() const {
    if (m_UsePerformanceCounter.load(std::memory_order_relaxed))
        return platform::sys::QueryPerformanceCounter();
    return static_cast<std::int64_t>(platform::sys::GetTickCount());  // upper half zero
}

void CStopwatch::Restart() { m_Start = reading(); }

std::int64_t StopwatchElapsed(CStopwatch& stopwatch) {
    const std::int64_t now = stopwatch.reading();
    stopwatch.m_Now = now;
    const std::int64_t ticks = now - stopwatch.Overhead() - stopwatch.Start();
    if (stopwatch.UsesPerformanceCounter()) {
        const double perNs = double(stopwatch.Frequency()) / 1000000000.0;
        // Example: frequency 10,000,000 gives 0.01 ticks per ns, so 500 ticks become 50,000 ns.
        return static_cast<std::int64_t>(double(ticks) / perNs);
    }
    // Tick-count readings are scaled as milliseconds: 5 ticks become 5,000,000 ns.
    return ticks * 1000000;
}
