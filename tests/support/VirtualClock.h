#pragma once

#include "platform/kernel/Clock.h"
#include "platform/kernel/SimulatedClock.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

// A clock for tests: the simulated clock installed for the whole process while it lives,
// and a record of every Sleep asked of it. The counter moves only when a test advances it
// or when someone sleeps, by exactly the time slept, so pacing and measured intervals are
// exact numbers.
class VirtualClock final : public platform::ClockSource {
public:
    // Counts per second; 0 stands for a machine without a high-resolution counter.
    explicit VirtualClock(std::int64_t frequency = 1'000'000)
        : m_time(frequency), m_install(*this)
    {
    }

    std::int64_t Frequency() override { return m_time.Frequency(); }
    std::int64_t Counter() override { return m_time.Counter(); }

    void Sleep(int milliseconds) override
    {
        {
            const std::lock_guard lock(m_mutex);
            m_sleeps.push_back(milliseconds);
        }
        m_time.Sleep(milliseconds);
    }

    // Fractions of a millisecond count as far as the frequency resolves them.
    void AdvanceMs(double milliseconds)
    {
        m_time.AdvanceCounts(static_cast<std::int64_t>(milliseconds * static_cast<double>(Frequency()) / 1000));
    }

    std::vector<int> Sleeps()
    {
        const std::lock_guard lock(m_mutex);
        return m_sleeps;
    }

private:
    platform::SimulatedClock m_time;
    std::mutex m_mutex;
    std::vector<int> m_sleeps; // every Sleep asked for, in order; guarded by m_mutex
    platform::ScopedClockSource m_install;
};

// Polls a condition with real sleeps until it holds or a generous bound passes, so that a
// fault shows as a failed test rather than a hung one.
template <class Condition>
bool WaitUntil(Condition condition, std::chrono::seconds bound = std::chrono::seconds(30))
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
