#include "platform/kernel/SimulatedClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <thread>
#include <vector>

namespace {

TEST(SimulatedClock, MovesOnlyWhenAdvancedOrSleptOn)
{
    platform::SimulatedClock clock(1'000'000, 500);
    EXPECT_EQ(clock.Frequency(), 1'000'000);
    EXPECT_EQ(clock.Counter(), 500);
    clock.AdvanceMs(20);
    EXPECT_EQ(clock.Counter(), 20'500);
    clock.Sleep(7);
    EXPECT_EQ(clock.Counter(), 27'500);
    clock.AdvanceMs(0);
    clock.AdvanceMs(-40);
    clock.Sleep(-3);
    EXPECT_EQ(clock.Counter(), 27'500) << "time never runs backwards";
}

TEST(SimulatedClock, IsNotTheProcesssClockUnlessInstalled)
{
    std::int64_t frequency = 0;
    platform::QueryPerformanceFrequency(&frequency);
    platform::SimulatedClock clock(1000);
    std::int64_t after = 0;
    platform::QueryPerformanceFrequency(&after);
    EXPECT_EQ(after, frequency);
    {
        const platform::ScopedClockSource install(clock);
        platform::QueryPerformanceFrequency(&after);
        EXPECT_EQ(after, 1000);
    }
}

TEST(SimulatedClock, StopsAtTheLargestCountRatherThanWrap)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    platform::SimulatedClock fast(kMax / 2, kMax - 10);
    fast.AdvanceMs(std::numeric_limits<int>::max());
    EXPECT_EQ(fast.Counter(), kMax);
    fast.AdvanceCounts(5);
    EXPECT_EQ(fast.Counter(), kMax);
}

// Many threads, each advancing its own share: no advance is lost.
TEST(SimulatedClock, AdvancesFromManyThreadsAddUp)
{
    platform::SimulatedClock clock(1000, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&clock] {
            for (int i = 0; i < 5000; ++i) {
                if (i % 2)
                    clock.AdvanceMs(1);
                else
                    clock.Sleep(1);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(clock.Counter(), 4 * 5000);
}

} // namespace
