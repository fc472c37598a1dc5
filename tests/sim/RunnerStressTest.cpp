#include "sim/PeriodicRunnable.h"
#include "support/ThreadCount.h"
#include "support/VirtualClock.h"
#include "support/Watchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

// Start and Stop in the orders that break runners, many thousands of times. Sleeping is
// virtual, so the cycles are as fast as the threads can be made; afterwards no worker
// thread may be left, and the sanitizer builds check that every handle went once.
namespace {

constexpr int kCycles = 20000;

class CountingRunner final : public PeriodicRunnable {
public:
    ~CountingRunner() override { Stop(); }
    int Run(int) override
    {
        ++steps;
        return stepsUntilEnd <= 0 || steps.load() % stepsUntilEnd != 0 ? 1 : 0;
    }
    std::atomic<long> steps{0};
    int stepsUntilEnd = 0; // 0: never ends by itself
};

class RunnerStress : public ::testing::Test {
protected:
    void SetUp() override { m_threadsBefore = ThreadCount(); }
    void TearDown() override
    {
        EXPECT_EQ(ThreadCount(), m_threadsBefore) << "a worker thread was left behind";
    }

    VirtualClock m_clock;
    Watchdog m_watchdog{"a runner stress test"};

private:
    int m_threadsBefore = 0;
};

TEST_F(RunnerStress, StopAtOnceAfterStart)
{
    CountingRunner runner;
    for (int i = 0; i < kCycles; ++i) {
        runner.Start(10);
        runner.Stop();
        ASSERT_FALSE(runner.IsRunning());
        ASSERT_EQ(runner.m_thread, nullptr);
    }
}

TEST_F(RunnerStress, StopWhileRunIsInTheMiddleOfAStep)
{
    // Run holds the step until it sees that Stop has begun.
    class SlowStep final : public PeriodicRunnable {
    public:
        ~SlowStep() override { Stop(); }
        int Run(int) override
        {
            inStep = true;
            while (m_running.load() != kIdle)
                std::this_thread::yield();
            inStep = false;
            ++finished;
            return 1;
        }
        std::atomic<bool> inStep{false};
        std::atomic<long> finished{0};
    } runner;

    for (int i = 0; i < kCycles / 4; ++i) {
        runner.Start(10);
        while (!runner.inStep)
            std::this_thread::yield();
        runner.Stop();
        ASSERT_FALSE(runner.inStep);
        ASSERT_EQ(runner.finished.load(), i + 1) << "Stop returned before the step ended";
    }
}

TEST_F(RunnerStress, StartAfterRunEndedTheLoop)
{
    CountingRunner runner;
    runner.stepsUntilEnd = 1; // every step ends its loop
    for (int i = 0; i < kCycles; ++i) {
        runner.Start(10);
        while (runner.IsRunning())
            std::this_thread::yield();
    }
    runner.Stop();
    EXPECT_EQ(runner.steps.load(), kCycles);
}

TEST_F(RunnerStress, StartOnARunningRunnerAndStopFromAnotherThread)
{
    CountingRunner runner;
    for (int i = 0; i < kCycles / 4; ++i) {
        runner.Start(10);
        runner.Start(20);
        std::thread stopper([&] { runner.Stop(); });
        stopper.join();
        ASSERT_FALSE(runner.IsRunning());
        ASSERT_EQ(runner.m_period, 10);
    }
}

TEST_F(RunnerStress, DestroyWhileRunning)
{
    for (int i = 0; i < kCycles / 2; ++i) {
        auto runner = std::make_unique<CountingRunner>();
        runner->Start(10);
        if (i % 2)
            while (runner->steps.load() == 0)
                std::this_thread::yield();
    }
}

} // namespace
