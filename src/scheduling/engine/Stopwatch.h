#pragma once

#include <atomic>
#include <cstdint>

// The timer of a scheduling run, in nanoseconds. It subtracts the measured cost of one counter
// reading from every interval. The user-interface thread restarts it before a run starts and
// reads it for the progress display while the scheduling thread reads it at the end, so every
// field is read and written whole.
class CStopwatch {
public:
    CStopwatch();

    // A new start reading; the cost of a reading and the frequency stay as measured.
    void Restart();

    std::int64_t Start() const { return m_Start.load(std::memory_order_relaxed); }
    std::int64_t Overhead() const { return m_Overhead.load(std::memory_order_relaxed); }
    std::int64_t Frequency() const { return m_Frequency.load(std::memory_order_relaxed); }
    std::int64_t Now() const { return m_Now.load(std::memory_order_relaxed); }
    int UsesPerformanceCounter() const { return m_UsePerformanceCounter.load(std::memory_order_relaxed); }

private:
    friend std::int64_t StopwatchElapsed(CStopwatch& stopwatch);
    std::int64_t reading() const;

    std::atomic<std::int64_t> m_Start{0};
    std::atomic<std::int64_t> m_Overhead{0};
    std::atomic<std::int64_t> m_Frequency{0};
    std::atomic<std::int64_t> m_Now{0};
    std::atomic<int> m_UsePerformanceCounter{0};
};

// Nanoseconds since the stopwatch's last start; does not restart it.
std::int64_t StopwatchElapsed(CStopwatch& stopwatch);
