#include "Clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace platform {
namespace {

class SteadyClock final : public ClockSource {
public:
    std::int64_t Frequency() override { return 1'000'000'000; }

    std::int64_t Counter() override
    {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    }

    void Sleep(int milliseconds) override
    {
        // A zero or negative sleep gives up the rest of the time slice, nothing more.
        if (milliseconds <= 0)
            std::this_thread::yield();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

SteadyClock& MachineClock()
{
    static SteadyClock clock;
    return clock;
}

// The source in use; swapped only by ScopedClockSource.
std::atomic<ClockSource*>& Current()
{
    static std::atomic<ClockSource*> current{&MachineClock()};
    return current;
}

} // namespace

void Sleep(int milliseconds)
{
    Current().load()->Sleep(milliseconds);
}

bool QueryPerformanceFrequency(std::int64_t* frequency)
{
    *frequency = Current().load()->Frequency();
    return *frequency != 0;
}

bool QueryPerformanceCounter(std::int64_t* count)
{
    ClockSource* source = Current().load();
    if (source->Frequency() == 0) {
        *count = 0;
        return false;
    }
    *count = source->Counter();
    return true;
}

ScopedClockSource::ScopedClockSource(ClockSource& source)
    : m_previous(Current().exchange(&source))
{
}

ScopedClockSource::~ScopedClockSource()
{
    Current().store(m_previous);
}

} // namespace platform
