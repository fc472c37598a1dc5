#pragma once

#include <cstdint>

namespace platform {

// The machine's time services: a millisecond sleep and the high-resolution performance
// counter with its frequency (counts per second).
void Sleep(int milliseconds);

// False, with *frequency set to 0, on a machine without a high-resolution counter.
bool QueryPerformanceFrequency(std::int64_t* frequency);
bool QueryPerformanceCounter(std::int64_t* count);

// What the calls above ask. The machine's own source is used unless a test has put
// another in its place with ScopedClockSource: one without a counter, or a virtual clock
// whose Sleep advances the counter, so that pacing can be checked without real time.
class ClockSource {
public:
    virtual ~ClockSource() = default;
    // 0 means no high-resolution counter.
    virtual std::int64_t Frequency() = 0;
    virtual std::int64_t Counter() = 0;
    virtual void Sleep(int milliseconds) = 0;
};

// Replaces the clock for the whole process while it lives. Install it before any thread
// that uses the clock starts, and let those threads end before it goes.
class ScopedClockSource {
public:
    explicit ScopedClockSource(ClockSource& source);
    ~ScopedClockSource();
    ScopedClockSource(const ScopedClockSource&) = delete;
    ScopedClockSource& operator=(const ScopedClockSource&) = delete;

private:
    ClockSource* m_previous;
};

} // namespace platform
