#pragma once

#include <cstdint>

// The system's clocks as the scheduler reads them: a millisecond tick (wraps like the 32-bit tick
// of the old platform) and a high-resolution counter in nanoseconds. Both can be replaced by tests
// so that timings and random seeds never depend on the machine.
namespace platform::sys {

using TickSource = std::uint32_t (*)();
using CounterSource = std::int64_t (*)();

// Milliseconds since an arbitrary start, truncated to 32 bits.
std::uint32_t GetTickCount();

// The high-resolution counter and its frequency in counts per second (steady clock, nanoseconds).
std::int64_t QueryPerformanceCounter();
std::int64_t QueryPerformanceFrequency();

// nullptr restores the real clock. Install before starting threads that read the clock.
void SetTickSourceForTesting(TickSource source);
void SetCounterSourceForTesting(CounterSource source);

}  // namespace platform::sys
