#include "HiResTimer.h"

#include "platform/kernel/Clock.h"

void HiResTimer::Restart()
{
    if (frequency == 0) {
        platform::QueryPerformanceFrequency(&frequency);
        platform::QueryPerformanceCounter(&start);
    }
    platform::QueryPerformanceCounter(&start);
}

double HiResTimer::ElapsedSeconds() const
{
    if (frequency == 0)
        return -1.0;
    std::int64_t now = 0;
    platform::QueryPerformanceCounter(&now);
    return static_cast<double>(now - start) / static_cast<double>(frequency);
}
