#pragma once

#include "Clock.h"

#include <atomic>
#include <cstdint>

namespace platform {

// A clock on simulated time: its counter moves only when its owner advances it, or by
// exactly the time slept when someone sleeps on it. It does not need to be installed for
// the process (ScopedClockSource): a headless caller hands it to the objects that read
// it, so that each of many threads can run on a clock of its own, faster than real time.
// Every member may be called from any thread.
class SimulatedClock final : public ClockSource {
public:
    // Counts per second (0: a machine without a high-resolution counter) and the
    // counter's reading to start from.
    explicit SimulatedClock(std::int64_t frequency = 1'000'000, std::int64_t startCounter = 1'000'000'000);

    std::int64_t Frequency() override { return m_frequency; }
    std::int64_t Counter() override { return m_counter.load(std::memory_order_acquire); }
    // Advances the counter by the time slept (none for zero or less), then gives up the
    // rest of the time slice as a real sleep would, without spending real time.
    void Sleep(int milliseconds) override;

    // Moves the counter on by that many milliseconds; zero or less leaves it. The counter
    // stops at the largest value it can hold rather than wrap.
    void AdvanceMs(int milliseconds);
    // Moves the counter on by that many counts, as AdvanceMs does.
    void AdvanceCounts(std::int64_t counts);

private:
    const std::int64_t m_frequency;
    std::atomic<std::int64_t> m_counter;
};

} // namespace platform
