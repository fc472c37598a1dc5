// The runner's intervals add up to the clock: cycles whose length is not a whole number
// of milliseconds must not make what Run drives go faster or slower than the clock.
#include "sim/PeriodicRunnable.h"
#include "sim/Showerwalk.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Each step takes a chosen time on the virtual clock; the loop ends after a chosen count.
class TimedRunner final : public PeriodicRunnable {
public:
    TimedRunner(VirtualClock& clock, double workMs, int steps) : m_clock(clock), m_workMs(workMs), m_steps(steps) {}
    ~TimedRunner() override { Stop(); }

    int Run(int elapsedMs) override
    {
        const std::lock_guard lock(m_mutex);
        m_intervals.push_back(elapsedMs);
        m_clock.AdvanceMs(m_workMs);
        return static_cast<int>(m_intervals.size()) < m_steps ? 1 : 0;
    }

    std::vector<int> Intervals()
    {
        const std::lock_guard lock(m_mutex);
        return m_intervals;
    }

private:
    VirtualClock& m_clock;
    const double m_workMs;
    const int m_steps;
    std::mutex m_mutex;
    std::vector<int> m_intervals; // guarded by m_mutex
};

struct CycleCase {
    const char* name;
    double workMs;  // with the 10 ms period: short work gives 20 ms + its fraction,
                    // work past the period gives the work + 10 ms
    double cycleMs;
};

// With a 10 ms period a cycle is the work, the rest of the period (less the work rounded)
// and one whole period: 0.4 ms of work makes 20.4 ms cycles, 10.6 ms of work 20.6 ms ones.
TEST(RunnerIntervals, AddUpToTheClockWithinHalfAMillisecond)
{
    const CycleCase cases[] = {
        {"cycles of 20.4 ms", 0.4, 20.4},
        {"cycles of 20.6 ms", 10.6, 20.6},
        {"cycles of 19.6 ms", 0.6, 19.6}, // 0.6 ms of work counts as 1: 9 ms of rest
    };
    for (const CycleCase& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualClock clock;
        constexpr int kSteps = 200;
        TimedRunner runner(clock, c.workMs, kSteps);
        runner.Start(10);
        ASSERT_TRUE(WaitUntil([&] { return !runner.IsRunning(); }));
        const std::vector<int> intervals = runner.Intervals();
        ASSERT_EQ(intervals.size(), static_cast<std::size_t>(kSteps));
        EXPECT_EQ(intervals.front(), 0) << "the first interval is measured from the loop's start";
        long long handed = 0;
        for (int k = 1; k < kSteps; ++k) {
            const int interval = intervals[static_cast<std::size_t>(k)];
            EXPECT_TRUE(interval == std::floor(c.cycleMs) || interval == std::ceil(c.cycleMs))
                << "step " << k << ": " << interval << " ms";
            handed += interval;
            // Step k starts k cycles after the first one.
            ASSERT_LE(std::abs(static_cast<double>(handed) - k * c.cycleMs), 0.5 + 1e-9)
                << "after " << k << " cycles " << handed << " ms were handed for " << k * c.cycleMs << " ms";
        }
    }
}

// The machine's sleeps end a little late, as real ones do: every sleep advances the
// counter by the time asked for plus a fixed overrun.
class LateSleepClock final : public platform::ClockSource {
public:
    explicit LateSleepClock(int overrunMicroseconds) : m_overrunUs(overrunMicroseconds), m_install(*this) {}

    std::int64_t Frequency() override { return 1'000'000; }
    std::int64_t Counter() override { return m_counterUs.load(); }
    void Sleep(int milliseconds) override
    {
        m_counterUs += std::max(milliseconds, 0) * 1000LL + m_overrunUs;
        std::this_thread::yield();
    }

private:
    const int m_overrunUs;
    std::atomic<std::int64_t> m_counterUs{5'000'000};
    platform::ScopedClockSource m_install;
};

struct WalkCase {
    const char* name;
    int overrunUs; // per sleep; two sleeps a cycle
    double speed;  // m/s
};

// A crossing's seconds, measured on the same clock, are the distance over the speed to
// within one step (and the line's tenth of a second), whatever the cycle's fraction.
TEST(RunnerIntervals, AWalkTakesItsDistanceOverItsSpeed)
{
    const WalkCase cases[] = {
        {"0.5 m/s, 20.4 ms cycles", 200, 0.5},
        {"1.1 m/s, 20.4 ms cycles", 200, 1.1},
        {"0.5 m/s, 20.6 ms cycles", 300, 0.5},
        {"1.1 m/s, 20.6 ms cycles", 300, 1.1},
        {"3 m/s, 20.6 ms cycles", 300, 3.0},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        LateSleepClock clock(c.overrunUs);
        Showerwalk sim;
        sim.Initialize(60, 200, RainParams{});
        sim.BeginWalk(c.speed);
        std::string line;
        ASSERT_TRUE(WaitUntil([&] { return !(line = sim.TakeResult()).empty(); }));
        sim.Stop();

        double speed = 0;
        int hits = 0;
        double seconds = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%lf m/s: %d rain hits, %lf sec", &speed, &hits, &seconds), 3) << line;
        const double distancePx = sim.m_finishX - sim.m_startX;
        const double expected = distancePx / (sim.m_pxPerMm * c.speed * 1000.0);
        const double cycleSeconds = (20'000 + 2 * c.overrunUs) / 1e6;
        EXPECT_LE(std::abs(seconds - expected), cycleSeconds + 0.05)
            << line << ": the crossing of " << distancePx << " pixels takes " << expected << " s";
    }
}

} // namespace
