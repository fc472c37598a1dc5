#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>

namespace experiment {

// A walk of `walk` seconds taken in steps of `stepSeconds`, the last one only what is
// left of it: step(seconds) for each, in order. False when `cancel` (if any) stopped it
// before the end.
template <typename StepFunction>
bool WalkInSteps(double walk, double stepSeconds, const std::atomic<bool>* cancel, StepFunction&& step)
{
    const auto steps = static_cast<long long>(std::ceil(walk / stepSeconds));
    for (long long k = 0; k < steps; ++k) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return false;
        const double start = static_cast<double>(k) * stepSeconds;
        step(k + 1 == steps ? std::max(walk - start, 0.0) : stepSeconds);
    }
    return true;
}

} // namespace experiment
