/*
 * Each thread steps its own generator state; a process-wide test source, once installed, answers
 * every draw instead.
 */
#include "platform/sys/CRand.h"

#include <atomic>
#include <cstdint>

namespace platform::sys {
namespace {

thread_local std::uint32_t t_state = 1;  // the runtime's state before any seed
std::atomic<RandSource> g_source{nullptr};

}  // namespace

void srand(unsigned seed) { t_state = seed; }

int rand() {
    if (const RandSource source = g_source.load(std::memory_order_acquire))
        return source();
    t_state = t_state * 214013u + 2531011u;
    // From state 1 the step gives 2745024, and bits 16 to 30 of that give 41.
    return static_cast<int>((t_state >> 16) & 0x7FFFu);
}

void SetRandSourceForTesting(RandSource source) { g_source.store(source, std::memory_order_release); }

}  // namespace platform::sys
