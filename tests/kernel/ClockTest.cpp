#include "platform/kernel/Clock.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, TheMachineCounterRunsForwardAtItsFrequency)
{
    std::int64_t frequency = 0;
    ASSERT_TRUE(platform::QueryPerformanceFrequency(&frequency));
    EXPECT_GT(frequency, 0);
    std::int64_t before = 0;
    std::int64_t after = 0;
    ASSERT_TRUE(platform::QueryPerformanceCounter(&before));
    platform::Sleep(2);
    ASSERT_TRUE(platform::QueryPerformanceCounter(&after));
    EXPECT_GT(after, before);
}

TEST(Clock, AMachineWithoutCounterReportsNone)
{
    VirtualClock none(0);
    std::int64_t frequency = -1;
    std::int64_t count = -1;
    EXPECT_FALSE(platform::QueryPerformanceFrequency(&frequency));
    EXPECT_FALSE(platform::QueryPerformanceCounter(&count));
    EXPECT_EQ(frequency, 0);
    EXPECT_EQ(count, 0);
}

TEST(Clock, AnInstalledSourceIsUsedUntilItGoes)
{
    std::int64_t frequency = 0;
    {
        VirtualClock clock(1000);
        platform::QueryPerformanceFrequency(&frequency);
        EXPECT_EQ(frequency, 1000);
        std::int64_t before = 0;
        std::int64_t after = 0;
        platform::QueryPerformanceCounter(&before);
        platform::Sleep(7);
        platform::QueryPerformanceCounter(&after);
        EXPECT_EQ(after - before, 7);
        EXPECT_EQ(clock.Sleeps(), std::vector<int>{7});
    }
    platform::QueryPerformanceFrequency(&frequency);
    EXPECT_NE(frequency, 1000);
}

} // namespace
