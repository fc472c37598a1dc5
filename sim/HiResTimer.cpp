#include "HiResTimer.h"

#include "platform/kernel/Clock.h"

namespace {

std::int64_t ReadFrequency(platform::ClockSource* source)
{
    std::int64_t frequency = 0;
    if (source)
        frequency = source->Frequency();
    else
        platform::QueryPerformanceFrequency(&frequency);
    return frequency;
}

std::int64_t ReadCounter(platform::ClockSource* source)
{
    std::int64_t count = 0;
    if (!source)
        platform::QueryPerformanceCounter(&count);
    else if (source->Frequency() != 0)
        count = source->Counter();
    return count;
}

} // namespace

void HiResTimer::Restart()
{
    if (frequency == 0)
        frequency = ReadFrequency(source);
    start = ReadCounter(source);
}

double HiResTimer::ElapsedSeconds() const
{
    if (frequency == 0)
        return -1.0;
    const std::int64_t now = ReadCounter(source);
    return static_cast<double>(now - start) / static_cast<double>(frequency);
}

void HiResTimer::Use(platform::ClockSource* clock)
{
    source = clock;
    frequency = 0;
    start = 0;
}
