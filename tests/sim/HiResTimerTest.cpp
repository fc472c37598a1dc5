#include "sim/HiResTimer.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

namespace {

TEST(HiResTimer, MeasuresSecondsSinceTheLastRestart)
{
    VirtualClock clock(1'000'000);
    HiResTimer timer;
    EXPECT_EQ(timer.frequency, 0);
    EXPECT_EQ(timer.ElapsedSeconds(), -1.0) << "never restarted: the frequency is not known";

    timer.Restart();
    EXPECT_EQ(timer.frequency, 1'000'000);
    clock.AdvanceMs(1500);
    EXPECT_DOUBLE_EQ(timer.ElapsedSeconds(), 1.5);

    timer.Restart();
    clock.AdvanceMs(250);
    EXPECT_DOUBLE_EQ(timer.ElapsedSeconds(), 0.25);
}

TEST(HiResTimer, WithoutACounterEveryReadingIsMinusOne)
{
    VirtualClock noCounter(0);
    HiResTimer timer;
    timer.Restart();
    noCounter.AdvanceMs(1000);
    EXPECT_EQ(timer.frequency, 0);
    EXPECT_EQ(timer.ElapsedSeconds(), -1.0);
}

} // namespace
