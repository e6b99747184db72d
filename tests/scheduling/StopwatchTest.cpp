/*
 * Checks the stopwatch against a scripted counter, so each elapsed time is an exact difference of
 * readings. Also checks the rand replacement's seed-1 sequence, its per-thread state and its
 * range.
 */
#include "platform/sys/CRand.h"
#include "platform/sys/Clock.h"
#include "scheduling/engine/Stopwatch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

std::atomic<std::int64_t> g_counter{0};
std::int64_t scriptedCounter() { return g_counter.load(); }

// Installs the scripted counter for one test and resets the source to null when the scope ends.
struct CounterScope {
    CounterScope() { platform::sys::SetCounterSourceForTesting(&scriptedCounter); }
    ~CounterScope() { platform::sys::SetCounterSourceForTesting(nullptr); }
};

}  // namespace

TEST(Stopwatch, SubtractsTheCostOfOneReading) {
    CounterScope scope;
    g_counter = 1000;
    CStopwatch watch;  // two readings of the same value: no cost
    EXPECT_EQ(watch.Overhead(), 0);
    g_counter = 1000 + 1500000;
    // Overhead is 0, so elapsed is the raw difference: (1000 + 1500000) - 1000 = 1500000.
    EXPECT_EQ(StopwatchElapsed(watch), 1500000);
    EXPECT_EQ(watch.Now(), 1000 + 1500000);
    // reading does not restart
    g_counter = 1000 + 2000000;
    EXPECT_EQ(StopwatchElapsed(watch), 2000000);
    watch.Restart();
    // Restart takes the current reading as the new start, and the counter has not moved.
    EXPECT_EQ(StopwatchElapsed(watch), 0);
}

TEST(CRand, RuntimeSequenceAndPerThreadState) {
    platform::sys::srand(1);
    // the classic runtime's first values for seed 1
    EXPECT_EQ(platform::sys::rand(), 41);
    EXPECT_EQ(platform::sys::rand(), 18467);
    EXPECT_EQ(platform::sys::rand(), 6334);
    platform::sys::srand(1);
    int other = -1;
    // The worker seeds its own state. If state were shared, this thread's next value would be
    // 18467, not 41.
    std::thread worker([&] {
        platform::sys::srand(1);
        other = platform::sys::rand();
    });
    worker.join();
    EXPECT_EQ(other, 41);
    EXPECT_EQ(platform::sys::rand(), 41);  // the worker did not advance this thread's sequence
    for (int i = 0; i < 1000; ++i) {
        const int v = platform::sys::rand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, platform::sys::RAND_MAX_VALUE);
    }
}
