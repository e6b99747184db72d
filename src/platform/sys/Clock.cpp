/*
 * Both clocks read the steady clock in nanoseconds unless a test source is installed, which then
 * answers every call from any thread. The counter's frequency stays one billion either way.
 */
#include "platform/sys/Clock.h"

#include <atomic>
#include <chrono>

namespace platform::sys {
namespace {

std::atomic<TickSource> g_tick{nullptr};
std::atomic<CounterSource> g_counter{nullptr};

std::int64_t steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

std::uint32_t GetTickCount() {
    if (const TickSource source = g_tick.load(std::memory_order_acquire))
        return source();
    // Nanoseconds become milliseconds and are cut to 32 bits, so the tick wraps after 2^32 ms,
    // about 49.7 days.
    return static_cast<std::uint32_t>(steadyNs() / 1000000);
}

std::int64_t QueryPerformanceCounter() {
    if (const CounterSource source = g_counter.load(std::memory_order_acquire))
        return source();
    return steadyNs();
}

std::int64_t QueryPerformanceFrequency() { return 1000000000; }

void SetTickSourceForTesting(TickSource source) { g_tick.store(source, std::memory_order_release); }
void SetCounterSourceForTesting(CounterSource source) { g_counter.store(source, std::memory_order_release); }

}  // namespace platform::sys
