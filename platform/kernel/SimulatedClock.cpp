#include "SimulatedClock.h"

#include <limits>
#include <thread>

namespace platform {

SimulatedClock::SimulatedClock(std::int64_t frequency, std::int64_t startCounter)
    : m_frequency(frequency < 0 ? 0 : frequency), m_counter(startCounter)
{
}

void SimulatedClock::Sleep(int milliseconds)
{
    AdvanceMs(milliseconds);
    std::this_thread::yield();
}

void SimulatedClock::AdvanceMs(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    // Counts per millisecond times milliseconds, kept in range: a frequency near the
    // int64 limit over a long sleep would otherwise wrap.
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    const std::int64_t ms = milliseconds;
    const std::int64_t counts = m_frequency > kMax / ms ? kMax : m_frequency * ms / 1000;
    AdvanceCounts(counts);
}

void SimulatedClock::AdvanceCounts(std::int64_t counts)
{
    if (counts <= 0)
        return;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    std::int64_t now = m_counter.load(std::memory_order_relaxed);
    std::int64_t next = 0;
    do {
        next = now > kMax - counts ? kMax : now + counts;
    } while (!m_counter.compare_exchange_weak(now, next, std::memory_order_acq_rel, std::memory_order_relaxed));
}

} // namespace platform
