#include "sim/PeriodicRunnable.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>
#include "support/CaseName.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace {

// A runner whose every step takes a chosen time on the virtual clock and that ends its
// own loop after a chosen number of steps, so a whole run is exact and repeatable.
class ScriptedRunner final : public PeriodicRunnable {
public:
    ScriptedRunner(VirtualClock& clock, double workMs, int steps)
        : m_clock(clock), m_workMs(workMs), m_steps(steps)
    {
    }
    ~ScriptedRunner() override { Stop(); }

    int Run(int elapsedMs) override
    {
        const std::lock_guard lock(m_mutex);
        m_intervals.push_back(elapsedMs);
        m_clock.AdvanceMs(m_workMs);
        const bool more = m_steps == 0 || static_cast<int>(m_intervals.size()) < m_steps;
        return more ? 1 : 0;
    }

    std::vector<int> Intervals()
    {
        const std::lock_guard lock(m_mutex);
        return m_intervals;
    }

private:
    VirtualClock& m_clock;
    const double m_workMs;
    const int m_steps; // 0: never ends by itself
    std::mutex m_mutex;
    std::vector<int> m_intervals; // guarded by m_mutex
};

void RunToItsEnd(PeriodicRunnable& runner, int periodMs)
{
    runner.Start(periodMs);
    ASSERT_TRUE(WaitUntil([&] { return !runner.IsRunning(); }));
}

struct PacingCase : NamedCase {
    double workMs;
    std::vector<int> sleeps;    // of three steps; the last step ends the loop unslept
    std::vector<int> intervals; // handed to Run
};

class Pacing : public ::testing::TestWithParam<PacingCase> {};

// One cycle is the work, the rest of the period and then one whole period more; the
// intervals handed to Run add up to the clock: a cycle of 19.6 ms is handed 20 ms and
// then 19 ms once the rounding has gathered a whole millisecond.
TEST_P(Pacing, SleepsTheRestOfThePeriodThenAWholePeriod)
{
    const PacingCase& c = GetParam();
    VirtualClock clock;
    ScriptedRunner runner(clock, c.workMs, 3);
    RunToItsEnd(runner, 10);
    EXPECT_EQ(clock.Sleeps(), c.sleeps);
    EXPECT_EQ(runner.Intervals(), c.intervals);
}

INSTANTIATE_TEST_SUITE_P(
    Runner, Pacing,
    ::testing::Values(
        PacingCase{{"InstantWork"}, 0.0, {10, 10, 10, 10}, {0, 20, 20}},
        PacingCase{{"ShortWork"}, 3.0, {7, 10, 7, 10}, {0, 20, 20}},
        PacingCase{{"WorkRoundedUp"}, 2.6, {7, 10, 7, 10}, {0, 20, 19}},
        PacingCase{{"WorkJustUnderHalf"}, 2.4, {8, 10, 8, 10}, {0, 20, 21}},
        PacingCase{{"WorkOfAWholePeriod"}, 10.0, {10, 10}, {0, 20, 20}},
        PacingCase{{"WorkLongerThanThePeriod"}, 25.0, {10, 10}, {0, 35, 35}}),
    CaseName());

TEST(Runner, WithoutACounterTheFirstIntervalIsMinus999AndTheRestZero)
{
    VirtualClock noCounter(0);
    ScriptedRunner runner(noCounter, 3.0, 3);
    RunToItsEnd(runner, 10);
    EXPECT_EQ(runner.Intervals(), (std::vector<int>{-999, 0, 0}));
    EXPECT_EQ(noCounter.Sleeps(), (std::vector<int>{10, 10, 10, 10}));
}

TEST(Runner, StartOnARunningRunnerChangesNothing)
{
    VirtualClock clock;
    ScriptedRunner runner(clock, 0.0, 0);
    runner.Start(10);
    const platform::Thread* worker = runner.m_thread.get();
    runner.Start(50);
    EXPECT_EQ(runner.m_period, 10);
    EXPECT_EQ(runner.m_thread.get(), worker);
    runner.Stop();
}

TEST(Runner, StopOnAnIdleRunnerReturnsAtOnce)
{
    PeriodicRunnable never;
    never.Stop();
    EXPECT_FALSE(never.IsRunning());
    EXPECT_EQ(never.m_thread, nullptr);
}

TEST(Runner, AWorkerThatEndedByItselfIsReleasedByTheNextStart)
{
    VirtualClock clock;
    ScriptedRunner runner(clock, 0.0, 2);
    RunToItsEnd(runner, 10);
    EXPECT_NE(runner.m_thread, nullptr) << "the ended worker's handle stays until the next Start";
    runner.Stop(); // nothing to stop
    EXPECT_NE(runner.m_thread, nullptr);

    runner.Start(10); // runs a fresh worker, which ends after its one remaining step
    ASSERT_TRUE(WaitUntil([&] { return !runner.IsRunning(); }));
    EXPECT_EQ(runner.Intervals().size(), 3u);
}

TEST(Runner, StopEndsTheWorkerAndStartAfterStopRunsAFreshOne)
{
    VirtualClock clock;
    ScriptedRunner runner(clock, 1.0, 0);
    for (int round = 0; round < 3; ++round) {
        const std::size_t before = runner.Intervals().size();
        runner.Start(10);
        ASSERT_TRUE(WaitUntil([&] { return runner.Intervals().size() > before + 2; }));
        runner.Stop();
        EXPECT_FALSE(runner.IsRunning());
        EXPECT_EQ(runner.m_thread, nullptr);
        const std::size_t after = runner.Intervals().size();
        EXPECT_EQ(runner.Intervals().at(before), 0) << "a fresh worker's stopwatch starts afresh";
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(runner.Intervals().size(), after) << "no step after Stop returned";
    }
}

// The hard case: Stop right after Start, before the worker has taken the gate or raised
// its flag. Stop must still end that worker, and no worker may be left on the gate.
TEST(Runner, StopRightAfterStartEndsTheWorkerEveryTime)
{
    VirtualClock clock;
    ScriptedRunner runner(clock, 0.0, 0);
    for (int round = 0; round < 2000; ++round) {
        runner.Start(10);
        runner.Stop();
        ASSERT_FALSE(runner.IsRunning());
        ASSERT_EQ(runner.m_thread, nullptr);
    }
    const std::size_t steps = runner.Intervals().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(runner.Intervals().size(), steps);

    runner.Start(10); // and the runner still works afterwards
    ASSERT_TRUE(WaitUntil([&] { return runner.Intervals().size() > steps; }));
}

int CountDown(int, std::intptr_t userData)
{
    auto* remaining = reinterpret_cast<std::atomic<int>*>(userData);
    return --*remaining > 0 ? 1 : 0;
}

TEST(Runner, TheDefaultRunCallsTheCallbackOrKeepsLooping)
{
    VirtualClock clock;
    std::atomic<int> remaining{5};
    PeriodicRunnable withCallback;
    withCallback.m_callback = &CountDown;
    withCallback.m_userData = reinterpret_cast<std::intptr_t>(&remaining);
    RunToItsEnd(withCallback, 10);
    EXPECT_EQ(remaining.load(), 0);

    PeriodicRunnable plain;
    plain.Start(10);
    ASSERT_TRUE(WaitUntil([&] { return clock.Sleeps().size() > 20; }));
    EXPECT_TRUE(plain.IsRunning());
    plain.Stop();
}

TEST(Runner, DestroyingARunningRunnerStopsIt)
{
    VirtualClock clock;
    std::atomic<int> steps{0};
    {
        PeriodicRunnable runner;
        runner.m_callback = [](int, std::intptr_t userData) {
            ++*reinterpret_cast<std::atomic<int>*>(userData);
            return 1;
        };
        runner.m_userData = reinterpret_cast<std::intptr_t>(&steps);
        runner.Start(10);
        ASSERT_TRUE(WaitUntil([&] { return steps.load() > 0; }));
    }
    const int after = steps.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(steps.load(), after);
}

} // namespace
