#pragma once

#include <cstdint>

namespace platform {
class ClockSource;
}

// Stopwatch over the performance counter: the process's clock, or one handed to it.
struct HiResTimer {
    std::int64_t frequency = 0; // counts per second; 0 = not read yet, or no counter here
    std::int64_t start = 0;     // counter value at the last Restart
    // The clock read instead of the process's one; null for the process's clock. Not
    // owned; it must outlive the timer's use.
    platform::ClockSource* source = nullptr;

    // Reads the frequency on first use, then starts timing from now.
    void Restart();
    // Seconds since the last Restart; -1.0 on a machine without a high-resolution counter.
    double ElapsedSeconds() const;
    // Reads this clock from now on (null: the process's clock). The frequency is read
    // again at the next Restart.
    void Use(platform::ClockSource* clock);
};
