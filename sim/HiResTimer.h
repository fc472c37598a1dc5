#pragma once

#include <cstdint>

// Stopwatch over the performance counter.
struct HiResTimer {
    std::int64_t frequency = 0; // counts per second; 0 = not read yet, or no counter here
    std::int64_t start = 0;     // counter value at the last Restart

    // Reads the frequency on first use, then starts timing from now.
    void Restart();
    // Seconds since the last Restart; -1.0 on a machine without a high-resolution counter.
    double ElapsedSeconds() const;
};
